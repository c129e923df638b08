import { mkdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { startApiStandin, type ApiStandin } from './apiStandin';
import { launchBrowser, type Browser } from './browser';
import { buildInterface } from './buildInterface';
import { startStaticSite, type StaticSite } from './staticSite';

export const SCREENSHOTS = process.env.VYRE_UI_SCREENSHOTS ?? join(tmpdir(), 'vyre-ui-screenshots');

/** What a signed-in user's interface has stored. */
export const SIGNED_IN = { clerkUserId: 'user_2e2eAbCdEfGhIjKl', userName: 'Grace Hopper' };

/** The built interface served on loopback, pointed at a fresh API stand-in, and a Chromium to look at it. */
export interface InterfaceUnderTest {
  api: ApiStandin;
  site: StaticSite;
  browser: Browser;
  /** Closes every open page and opens a fresh one whose storage is empty. */
  freshPage: () => Promise<Page>;
  stop: () => Promise<void>;
}

/** Outside services a test starts itself; the static site stands in for any left out. */
export interface OutsideAddresses {
  openRouterBase?: string;
  downloadBase?: string;
}

export async function startInterfaceUnderTest(identity: string, outside: OutsideAddresses = {}): Promise<InterfaceUnderTest> {
  const api = await startApiStandin(identity);
  const site = await startStaticSite();
  // The site also stands in for the model gateway, so the connectivity probe stays on loopback.
  const dist = buildInterface({ apiUrl: api.url, openRouterBase: outside.openRouterBase ?? site.url, downloadBase: outside.downloadBase });
  site.serve(dist);
  const browser = await launchBrowser();
  mkdirSync(SCREENSHOTS, { recursive: true });
  return {
    api,
    site,
    browser,
    freshPage: async () => {
      for (const open of browser.context.pages()) await open.close();
      const page = await browser.context.newPage();
      // A page that redirects nowhere, to reach the site's storage before the interface reads it.
      await page.goto(`${site.url}/nope`);
      await page.evaluate(() => localStorage.clear());
      return page;
    },
    stop: async () => {
      await browser.close();
      await site.stop();
      await api.stop();
      rmSync(dist, { recursive: true, force: true });
    },
  };
}

/** Stores records the way the interface's stores keep them, before the interface reads them. */
export async function seedStorage(page: Page, records: Record<string, object>): Promise<void> {
  await page.evaluate((entries) => {
    for (const [key, state] of Object.entries(entries)) localStorage.setItem(key, JSON.stringify({ state, version: 0 }));
  }, records);
}

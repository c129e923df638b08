import { mkdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { startApiStandin, type ApiStandin } from './apiStandin';
import { launchBrowser, type Browser } from './browser';
import { buildInterface } from './buildInterface';
import { serveInterfaceSources } from './interfaceSources';
import { startOpenRouterStandin, type OpenRouterStandin } from './openRouterStandin';
import { startStaticSite, type StaticSite } from './staticSite';

export const SCREENSHOTS = process.env.VYRE_UI_SCREENSHOTS ?? join(tmpdir(), 'vyre-ui-screenshots');

/** What a signed-in user's interface has stored. */
export const SIGNED_IN = { clerkUserId: 'user_2e2eAbCdEfGhIjKl', userName: 'Grace Hopper' };

/** The built interface served on loopback, pointed at a fresh API stand-in, and a Chromium to look at it. */
export interface InterfaceUnderTest {
  api: ApiStandin;
  site: StaticSite;
  /** The model gateway's stand-in, when asked for. */
  openRouter?: OpenRouterStandin;
  browser: Browser;
  /** Closes every open page and opens a fresh one whose storage is empty. */
  freshPage: () => Promise<Page>;
  stop: () => Promise<void>;
}

export interface InterfaceOptions {
  /** Points the interface at a fresh OpenRouter stand-in instead of the static site, with a pause between events. */
  openRouter?: boolean | { chunkDelayMs: number };
  /**
   * Serves the interface's sources through Vite's development server instead of a build, so that a test can
   * reach a module's state from the page (the OpenRouter key is held in memory only).
   */
  fromSources?: boolean;
  /** Outside services a test started itself; the static site stands in for any left out. */
  openRouterBase?: string;
  downloadBase?: string;
}

export async function startInterfaceUnderTest(
  identity: string,
  options: InterfaceOptions = {},
): Promise<InterfaceUnderTest> {
  const api = await startApiStandin(identity);
  const chunkDelayMs = typeof options.openRouter === 'object' ? options.openRouter.chunkDelayMs : undefined;
  const openRouter = options.openRouter ? await startOpenRouterStandin(chunkDelayMs) : undefined;
  const openRouterBase = openRouter?.url ?? options.openRouterBase;
  let dist = '';
  let site: StaticSite;
  if (options.fromSources) {
    site = await serveInterfaceSources({ apiUrl: api.url, openRouterBase: openRouterBase ?? '' });
  } else {
    site = await startStaticSite();
    // Without a stand-in of its own, the site stands in for the model gateway, so the connectivity probe stays on loopback.
    dist = buildInterface({
      apiUrl: api.url,
      openRouterBase: openRouterBase ?? site.url,
      downloadBase: options.downloadBase,
    });
    site.serve(dist);
  }
  const browser = await launchBrowser();
  mkdirSync(SCREENSHOTS, { recursive: true });
  return {
    api,
    site,
    openRouter,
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
      await openRouter?.stop();
      await api.stop();
      if (dist) rmSync(dist, { recursive: true, force: true });
    },
  };
}

/** Stores records the way the interface's stores keep them, before the interface reads them. */
export async function seedStorage(page: Page, records: Record<string, object>): Promise<void> {
  await page.evaluate((entries) => {
    for (const [key, state] of Object.entries(entries))
      localStorage.setItem(key, JSON.stringify({ state, version: 0 }));
  }, records);
}

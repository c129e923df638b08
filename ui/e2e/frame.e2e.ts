import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import type { ApiStandin } from './apiStandin';
import {
  SCREENSHOTS,
  seedStorage,
  SIGNED_IN,
  startInterfaceUnderTest,
  type InterfaceUnderTest,
} from './interfaceUnderTest';
import type { StaticSite } from './staticSite';

const IDENTITY = 'e2etest1';

let under: InterfaceUnderTest;
let api: ApiStandin;
let site: StaticSite;
let page: Page;

beforeAll(async () => {
  under = await startInterfaceUnderTest(IDENTITY);
  ({ api, site } = under);
});

afterAll(async () => {
  await under?.stop();
});

beforeEach(async () => {
  page = await under.freshPage();
});

const seed = (records: Record<string, object>) => seedStorage(page, records);
const signedIn = SIGNED_IN;

const stored = (key: string) =>
  page.evaluate((name) => JSON.parse(localStorage.getItem(name) ?? 'null') as unknown, key);
const rootAccent = () =>
  page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--accent').trim());
const rootClass = () => page.evaluate(() => document.documentElement.className);

describe('root route', () => {
  it('sends a signed-out user to sign in', async () => {
    await page.goto(`${site.url}/`);
    await page.waitForURL(`${site.url}/login`);
    await page.getByRole('heading', { name: 'Welcome back' }).waitFor();
    await page.getByText('Online').waitFor();
    expect(await page.locator('nav[aria-label=Main]').count()).toBe(0);
  });

  it('lands a signed-in user on the command centre when the local service reports its identity', async () => {
    await seed({ 'vyre-auth': signedIn });
    await page.goto(`${site.url}/`);
    await page.waitForURL(`${site.url}/command`);
    await page.getByRole('navigation', { name: 'Main' }).waitFor();
    expect(await stored('vyre-auth')).toMatchObject({
      state: { setupComplete: true, clerkUserId: signedIn.clerkUserId },
      version: 0,
    });
  });

  it('sends a signed-in user to setup while the local service has no identity', async () => {
    await api.setIdentity('');
    try {
      await seed({ 'vyre-auth': signedIn });
      await page.goto(`${site.url}/`);
      await page.waitForURL(`${site.url}/setup`);
      await page.getByRole('heading', { name: 'Welcome to Quenlor Vyre' }).waitFor();
    } finally {
      await api.setIdentity(IDENTITY);
    }
  });
});

describe('frame', () => {
  it('keeps the light theme and the Teal accent across routes and reloads', async () => {
    await seed({ 'vyre-auth': signedIn, 'vyre-ui': { accentColor: '#4ec9b0' } });
    await page.goto(`${site.url}/command`);
    await page.getByRole('button', { name: 'Light mode' }).click();
    expect(await rootClass()).toBe('light');
    expect(await rootAccent()).toBe('#4ec9b0');
    await page.getByRole('link', { name: 'Settings' }).click();
    await page.waitForURL(`${site.url}/settings/appearance`);
    await page.getByRole('link', { name: 'Debug & Logs' }).click();
    await page.getByRole('heading', { name: 'Debug & Logs' }).waitFor();
    expect([await rootClass(), await rootAccent()]).toEqual(['light', '#4ec9b0']);
    await page.reload();
    await page.getByRole('heading', { name: 'Debug & Logs' }).waitFor();
    expect([await rootClass(), await rootAccent()]).toEqual(['light', '#4ec9b0']);
    const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    expect(background).toBe('rgb(244, 243, 240)');
  });

  it('shows the 404 page on an unknown route', async () => {
    await page.goto(`${site.url}/nope`);
    await page.getByRole('heading', { name: '404' }).waitFor();
    await page.getByText('This page could not be found.').waitFor();
    expect(await page.title()).toBe('404: This page could not be found.');
  });

  it('signs out from the account menu and keeps the installation', async () => {
    await seed({ 'vyre-auth': { ...signedIn, setupComplete: true } });
    await page.goto(`${site.url}/workspaces`);
    await page.getByRole('button', { name: 'Account' }).click();
    await page.getByRole('menuitem', { name: 'Sign out' }).click();
    await page.waitForURL(`${site.url}/login`);
    expect(await stored('vyre-auth')).toMatchObject({ state: { clerkUserId: '', userName: '', setupComplete: true } });
  });

  it.each(['dark', 'light'])('looks right in the %s theme (screenshots)', async (theme) => {
    await seed({ 'vyre-auth': signedIn, 'vyre-ui': { theme } });
    await page.goto(`${site.url}/settings/appearance`);
    await page.getByRole('heading', { name: 'Appearance' }).waitFor();
    await page.evaluate(() => document.fonts.ready);
    expect(await page.evaluate(() => document.fonts.check('12.5px "IBM Plex Sans"'))).toBe(true);
    await page.screenshot({ path: join(SCREENSHOTS, `frame-${theme}.png`) });
    await page.getByRole('button', { name: 'Collapse settings' }).click();
    await page.getByRole('link', { name: 'Workspaces' }).hover();
    await page.screenshot({ path: join(SCREENSHOTS, `frame-${theme}-collapsed-tooltip.png`) });
    await page.getByRole('button', { name: 'Account' }).click();
    await page.getByRole('menu').waitFor();
    await page.screenshot({ path: join(SCREENSHOTS, `frame-${theme}-menu.png`) });
    await page.getByRole('menuitem', { name: 'Sign out' }).click();
    await page.waitForURL(`${site.url}/login`);
    await page.getByRole('heading', { name: 'Welcome back' }).waitFor();
    await page.screenshot({ path: join(SCREENSHOTS, `login-${theme}.png`) });
  });
});

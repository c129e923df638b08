import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import {
  SCREENSHOTS,
  seedStorage,
  SIGNED_IN,
  startInterfaceUnderTest,
  type InterfaceUnderTest,
} from './interfaceUnderTest';

// The appearance and debug settings in Chromium: outside the desktop shell, where every native command fails.

let under: InterfaceUnderTest;
let page: Page;

beforeAll(async () => {
  under = await startInterfaceUnderTest('e2esettings');
});

afterAll(async () => {
  await under?.stop();
});

beforeEach(async () => {
  page = await under.freshPage();
});

const SERVERS = {
  servers: [
    { id: 'box', name: 'Build box', url: 'http://box:8420', ssh_host: 'box', is_local: false, status: 'unknown' },
  ],
};

async function open(path: string, records: Record<string, object> = {}) {
  await seedStorage(page, { 'vyre-auth': { ...SIGNED_IN, setupComplete: true }, ...records });
  await page.goto(`${under.site.url}${path}`);
}

const rootStyle = (name: string) =>
  page.evaluate((property) => getComputedStyle(document.documentElement).getPropertyValue(property).trim(), name);
const storedKeys = () => page.evaluate(() => Object.keys(localStorage).sort());

describe('appearance', () => {
  it('switches to the light theme and the Rose accent at once, and keeps a time zone it does not offer', async () => {
    await open('/settings', { 'vyre-prefs': { timezone: 'Pacific/Auckland' } });
    await page.getByRole('heading', { name: 'Appearance' }).waitFor();
    expect(new URL(page.url()).pathname).toBe('/settings/appearance');
    expect(await page.getByLabel('Timezone').inputValue()).toBe('Pacific/Auckland');
    const darkPanel = await rootStyle('--panel');

    await page.getByRole('radio', { name: 'Light' }).click();
    await page.getByRole('radio', { name: 'Rose' }).click();
    expect(await page.evaluate(() => document.documentElement.classList.contains('light'))).toBe(true);
    expect(await rootStyle('--panel')).not.toBe(darkPanel);
    expect(await rootStyle('--accent')).toBe('#e06b8b');
    expect(
      await page.getByRole('radio', { name: 'Rose' }).evaluate((swatch) => getComputedStyle(swatch).borderTopColor),
    ).not.toBe('rgba(0, 0, 0, 0)');
    await page.getByLabel('Chat retention').selectOption('30');
    await page.screenshot({ path: join(SCREENSHOTS, 'appearance-light-rose.png'), fullPage: true });

    const prefs = await page.evaluate(
      () => JSON.parse(localStorage.getItem('vyre-prefs') ?? '{}') as { state: object },
    );
    expect(prefs.state).toMatchObject({ timezone: 'Pacific/Auckland', chatRetentionDays: 30 });
  });

  it('resets everything but the server list after confirmation, and "Cancel" changes nothing', async () => {
    await open('/settings/appearance', {
      'vyre-servers': SERVERS,
      'vyre-prefs': { chatMaxMessages: 200 },
      'vyre-routing': { rules: [] },
    });
    await page.getByRole('button', { name: 'Reset Everything' }).click();
    await page.getByText('Are you sure? This cannot be undone.').waitFor();
    await page.getByRole('button', { name: 'Cancel' }).click();
    await page.getByRole('button', { name: 'Reset Everything' }).waitFor();
    const before = await storedKeys();
    expect(before).toEqual(expect.arrayContaining(['vyre-auth', 'vyre-prefs', 'vyre-routing', 'vyre-servers']));

    await page.getByRole('button', { name: 'Reset Everything' }).click();
    await Promise.all([page.waitForURL('**/login'), page.getByRole('button', { name: 'Yes, Reset Now' }).click()]);
    const after = await storedKeys();
    expect(after.filter((key) => ['vyre-auth', 'vyre-prefs', 'vyre-routing', 'vyre-openrouter'].includes(key))).toEqual(
      [],
    );
    const servers = await page.evaluate(
      () => JSON.parse(localStorage.getItem('vyre-servers') ?? '{}') as { state: typeof SERVERS },
    );
    expect(servers.state.servers.map((server) => server.name)).toContain('Build box');
  });
});

describe('debug outside the desktop shell', () => {
  it('lists nothing and reports the bridge error from both actions', async () => {
    await open('/settings/debug');
    await page.getByRole('heading', { name: 'Debug & Logs' }).waitFor();
    expect(await page.getByRole('region', { name: 'System Info' }).innerText()).toBe('System Info');
    expect(await page.getByText('journalctl --user -u vyre-api -f').count()).toBe(1);

    await page.getByRole('button', { name: 'Test Connection' }).click();
    await page.getByRole('button', { name: 'Failed — view details' }).click();
    const health = page.getByRole('dialog', { name: 'Health Check Failed' });
    expect(await health.innerText()).toContain('ERROR: Not running inside the Quenlor Vyre desktop app');
    await page.screenshot({ path: join(SCREENSHOTS, 'debug-health-failed.png') });
    await health.getByRole('button', { name: 'Close' }).click();

    await page.getByRole('button', { name: 'Sync Code & Restart Service' }).click();
    await page.getByRole('button', { name: 'Failed — view log' }).click();
    expect(await page.getByRole('dialog', { name: 'Deploy Failed' }).innerText()).toContain(
      'ERROR:\nNot running inside',
    );
  });
});

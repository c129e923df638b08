import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { startApiStandin } from './apiStandin';
import {
  SCREENSHOTS,
  seedStorage,
  SIGNED_IN,
  startInterfaceUnderTest,
  type InterfaceUnderTest,
} from './interfaceUnderTest';
import { startOutsideStandin, type RunningStandin } from './outsideStandins';

// The locations screen in Chromium against the API stand-in, with the OpenRouter stand-in as the model gateway and
// the download stand-in serving a curated model list that the tests rewrite.

const GOOD_KEY = 'sk-or-v1-vyre-dev';

let under: InterfaceUnderTest;
let openRouter: RunningStandin;
let downloads: RunningStandin;
let downloadsRoot: string;
let page: Page;

function publishCuratedList(hash: string, recommended: { id: string; name: string }[]) {
  writeFileSync(
    join(downloadsRoot, 'openrouter-models.json'),
    JSON.stringify({ hash, updated: '2026-01-01', recommended }),
  );
}

const GEMINI = { id: 'google/gemini-2.5-flash-preview:free', name: 'Gemini Flash' };
const LLAMA = { id: 'meta-llama/llama-4-maverick:free', name: 'Llama Maverick' };
const QWEN = { id: 'qwen/qwen3-235b-a22b:free', name: 'Qwen3 235B' };
const DEEPSEEK = { id: 'deepseek/deepseek-r1:free', name: 'DeepSeek R1' };

beforeAll(async () => {
  downloadsRoot = mkdtempSync(join(tmpdir(), 'vyre-ui-e2e-downloads-'));
  writeFileSync(
    join(downloadsRoot, 'latest.json'),
    JSON.stringify({ api: { version: '0.3.0' }, app: { version: '0.2.0' }, checksums: {} }),
  );
  openRouter = await startOutsideStandin('serve-openrouter', ['--api-key', GOOD_KEY]);
  downloads = await startOutsideStandin('serve-downloads', ['--root', downloadsRoot]);
  under = await startInterfaceUnderTest('e2eloc01', { openRouterBase: openRouter.url, downloadBase: downloads.url });
});

afterAll(async () => {
  await under?.stop();
  await openRouter?.stop();
  await downloads?.stop();
  rmSync(downloadsRoot, { recursive: true, force: true });
});

beforeEach(async () => {
  publishCuratedList('h1', [GEMINI, LLAMA, QWEN]);
  page = await under.freshPage();
  await seedStorage(page, { 'vyre-auth': { ...SIGNED_IN, setupComplete: true } });
});

async function openTab(name: 'This Machine' | 'Servers' | 'Providers' | 'OpenRouter') {
  await page.goto(`${under.site.url}/locations`);
  await page.getByRole('heading', { name: 'Locations' }).waitFor();
  await page.getByRole('tab', { name }).click();
}

/** The shown chain, as "priority:name" of each row. */
async function chainShown(testId: 'curated-row' | 'chain-row'): Promise<string[]> {
  return page
    .getByTestId(testId)
    .evaluateAll((rows) =>
      rows.map(
        (row) =>
          `${row.querySelector('.loc-priority')?.textContent}:${row.querySelector('.loc-model-name')?.textContent}`,
      ),
    );
}

async function waitForChain(testId: 'curated-row' | 'chain-row', expected: string[]) {
  await expect.poll(() => chainShown(testId), { timeout: 10000 }).toEqual(expected);
}

describe('Quenlor Picks', () => {
  it('applies a curated list once per hash, keeps the user’s changes, and replaces them on Refresh or a new hash', async () => {
    await openTab('OpenRouter');
    await waitForChain('curated-row', ['1:Gemini Flash', '2:Llama Maverick', '3:Qwen3 235B']);
    await page.getByText(/Next refresh: (60m 00s|59m \d\ds)/).waitFor();

    // Hand-pick edits the same chain: drag the last model onto the first and remove the middle one.
    await page.getByRole('button', { name: /Hand-pick/ }).click();
    await page.getByTestId('chain-row').nth(2).dragTo(page.getByTestId('chain-row').nth(0));
    await waitForChain('chain-row', ['1:Qwen3 235B', '2:Gemini Flash', '3:Llama Maverick']);
    await page.getByTestId('chain-row').nth(1).getByRole('button', { name: 'Remove' }).click();
    await waitForChain('chain-row', ['1:Qwen3 235B', '2:Llama Maverick']);

    // Back on the picks, and after a restart of the page, the same hash changes nothing.
    await page.getByRole('button', { name: /Quenlor Picks/ }).click();
    await waitForChain('curated-row', ['1:Qwen3 235B', '2:Llama Maverick']);
    await page.reload();
    await page.getByRole('tab', { name: 'OpenRouter' }).click();
    await waitForChain('curated-row', ['1:Qwen3 235B', '2:Llama Maverick']);

    await page.getByRole('button', { name: 'Refresh' }).click();
    await waitForChain('curated-row', ['1:Gemini Flash', '2:Llama Maverick', '3:Qwen3 235B']);

    publishCuratedList('h2', [DEEPSEEK, GEMINI]);
    await page.reload();
    await page.getByRole('tab', { name: 'OpenRouter' }).click();
    await waitForChain('curated-row', ['1:DeepSeek R1', '2:Gemini Flash']);
    await page.screenshot({ path: join(SCREENSHOTS, 'locations-openrouter-picks.png') });
  });

  it('tests a model with the stored key: a wrong key shows its status, the right one the reply', async () => {
    await openTab('OpenRouter');
    await waitForChain('curated-row', ['1:Gemini Flash', '2:Llama Maverick', '3:Qwen3 235B']);
    const first = page.getByTestId('curated-row').first();
    expect(await first.getByRole('button', { name: 'Test' }).isDisabled()).toBe(true);

    const keyField = page.getByLabel('OpenRouter API key');
    await keyField.fill('sk-or-v1-wrong');
    await keyField.press('Enter');
    await page.getByText('configured', { exact: true }).waitFor();
    await first.getByRole('button', { name: 'Test' }).click();
    await first.getByText('✗ 401').waitFor();

    await keyField.fill(GOOD_KEY);
    await page.getByRole('button', { name: 'Save' }).click();
    await first.getByRole('button', { name: 'Test' }).click();
    await first.getByText('✓ OK').waitFor();
    expect(await page.evaluate(() => JSON.stringify(localStorage))).not.toContain('sk-or');
  });

  it('adds free models from the catalogue, best family first, and never twice', async () => {
    await openTab('OpenRouter');
    await page.getByRole('button', { name: /Hand-pick/ }).click();
    await page.getByRole('button', { name: 'Add', exact: true }).click();
    const dialog = page.getByRole('dialog', { name: 'Add model' });
    await dialog.getByTestId('catalogue-row').first().waitFor();
    const ids = await dialog.getByTestId('catalogue-row').locator('.loc-mono').allTextContents();
    expect(ids.map((line) => line.split(' · ')[0])).toEqual([
      'google/gemini-2.5-flash-preview:free',
      'meta-llama/llama-4-maverick:free',
      'qwen/qwen3-235b-a22b:free',
      'deepseek/deepseek-r1:free',
      'mistralai/mistral-small-3.1-24b-instruct:free',
      'moonshotai/kimi-dev-72b:free',
    ]);
    expect(ids[2]).toBe('qwen/qwen3-235b-a22b:free · 131K ctx');
    expect(ids[5]).toBe('moonshotai/kimi-dev-72b:free · 0K ctx');

    await dialog.getByLabel('Filter models').fill('KIMI');
    await dialog.getByTestId('catalogue-row').getByRole('button', { name: 'Add' }).click();
    await dialog.getByText('added', { exact: true }).waitFor();
    await dialog.getByRole('radio', { name: 'All' }).click();
    await dialog.getByLabel('Filter models').fill('mercury');
    await dialog.getByText('inception/mercury-coder-small-beta · 32K ctx').waitFor();
    await page.keyboard.press('Escape');
    await waitForChain('chain-row', [
      '1:Gemini Flash',
      '2:Llama Maverick',
      '3:Qwen3 235B',
      '4:MoonshotAI: Kimi Dev 72b (free)',
    ]);
  });
});

describe('servers', () => {
  it('connects a server on loopback, shows it offline once stopped, and refuses a host that ssh would read as an option', async () => {
    const remote = await startApiStandin('e2eloc02');
    try {
      await openTab('Servers');
      await page.getByRole('button', { name: 'Connect server' }).click();
      await page.getByLabel('SSH host or IP').fill('-oProxyCommand=touch%20pwned');
      await page.getByRole('button', { name: 'Connect', exact: true }).click();
      await page.getByRole('alert').getByText('A host cannot begin with "-".').waitFor();

      await page.getByLabel('Display name').fill('loop-01');
      await page.getByLabel('SSH host or IP').fill('127.0.0.1');
      await page.getByLabel('Port').fill(new URL(remote.url).port);
      // Reaching a server through SSH, offered first, needs the desktop app; this page reaches it directly.
      await page.getByRole('button', { name: 'Connect', exact: true }).click();
      await page.getByRole('alert').getByText('only the desktop app can do').waitFor();
      await page.getByRole('checkbox', { name: 'Only through SSH (recommended)' }).uncheck();
      await page.getByRole('button', { name: 'Connect', exact: true }).click();
      const row = page.getByTestId('server-row').filter({ hasText: 'loop-01' });
      await row.getByText('Connected').waitFor();
      await page.screenshot({ path: join(SCREENSHOTS, 'locations-servers.png') });
    } finally {
      await remote.stop();
    }
    await page.getByRole('button', { name: 'Refresh status' }).click();
    await page.getByTestId('server-row').filter({ hasText: 'loop-01' }).getByText('Offline').waitFor();
  });
});

describe('fleet update outside the desktop app', () => {
  it('announces the published versions, and a forced run fails every location with the reason', async () => {
    await openTab('This Machine');
    const banner = page.getByRole('status').filter({ hasText: 'App 0.2.0 available. API 0.3.0 available.' });
    await banner.getByRole('button', { name: 'Update' }).click();
    const dialog = page.getByRole('dialog', { name: 'Update API across the fleet' });
    await dialog.getByText('0 locations to update').waitFor();
    expect(await dialog.getByRole('button', { name: 'Update' }).isDisabled()).toBe(true);

    await dialog.getByLabel('Force update all (including up-to-date)').check();
    await dialog.getByRole('button', { name: 'Update' }).click();
    await dialog.getByText('1 location failed — check SSH access and retry.').waitFor();
    await dialog.getByRole('button', { name: 'Log' }).click();
    await dialog.getByText('Not running in the desktop app').waitFor();
    expect(await dialog.getByRole('button', { name: 'Re-run' }).isEnabled()).toBe(true);
  });
});

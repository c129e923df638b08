import { join } from 'node:path';
import type { Page, Request } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import {
  SCREENSHOTS,
  seedStorage,
  SIGNED_IN,
  startInterfaceUnderTest,
  type InterfaceUnderTest,
} from './interfaceUnderTest';

// The orchestrator and activity screens in Chromium against the API stand-in, whose dispatch engine starts
// switched off.

interface EngineAnswer {
  enabled: boolean;
  stats: { total_spawned: number };
}

interface SessionAnswer {
  session_id: string;
  status: string;
  handoff_slugs: string[];
}

let under: InterfaceUnderTest;
let page: Page;
let sent: { method: string; path: string }[];

beforeAll(async () => {
  under = await startInterfaceUnderTest('e2eorch1');
});

afterAll(async () => {
  await under?.stop();
});

beforeEach(async () => {
  await under.api.call('DELETE', '/__standin/faults');
  await under.api.call('POST', '/api/orchestrator/disable');
  page = await under.freshPage();
  sent = [];
  page.on('request', (request: Request) => {
    const url = new URL(request.url());
    if (request.url().startsWith(under.api.url)) sent.push({ method: request.method(), path: url.pathname });
  });
});

async function openOrchestrator(records: Record<string, object> = {}) {
  await seedStorage(page, { 'vyre-auth': { ...SIGNED_IN, setupComplete: true }, ...records });
  await page.goto(`${under.site.url}/orchestrator`);
  await page.getByRole('heading', { name: 'Orchestrator' }).waitFor();
}

const card = (name: string) => page.getByRole('region', { name });
const step = (tier: string, position: number) => card(tier).getByRole('group', { name: `Step ${position}` });
const posted = () => sent.filter((r) => r.method === 'POST').map((r) => r.path);

describe('routing rules', () => {
  it('keeps edited chains across a reload, and starts from the defaults over a record of another version', async () => {
    const stale = [
      {
        tier: 'triage',
        name: 'Triage',
        desc: 'old',
        capabilities: ['read'],
        chain: [{ provider: 'codex', model: 'o3' }],
      },
    ];
    await openOrchestrator({ 'vyre-routing': { rules: stale } });
    await page.getByRole('tab', { name: 'Routing Rules' }).click();
    await card('Triage').getByText('0 steps').waitFor();
    expect(await card('Triage').getByText('Quick decisions, labeling, routing. No code changes.').count()).toBe(1);

    const add = card('Triage').getByRole('button', { name: 'Add fallback' });
    await add.click();
    await step('Triage', 1).getByLabel('Provider of step 1').selectOption('codex');
    await step('Triage', 1).getByLabel('Model of step 1').selectOption('o4-mini');
    await add.click();
    await step('Triage', 2).getByLabel('Provider of step 2').selectOption('openrouter');
    await step('Triage', 2).getByRole('button', { name: 'Move up' }).click();
    await card('Complex')
      .getByRole('button', { name: /^Complex/ })
      .click();
    await card('Complex').getByRole('button', { name: 'Add fallback' }).click();

    await page.reload();
    await page.getByRole('tab', { name: 'Routing Rules' }).click();
    await card('Triage').getByText('2 steps').waitFor();
    expect(await card('Complex').getByText('1 step', { exact: true }).count()).toBe(1);
    expect(await step('Triage', 1).getByLabel('Provider of step 1').inputValue()).toBe('openrouter');
    expect(await step('Triage', 1).getByText('uses configured chain').count()).toBe(1);
    expect(await step('Triage', 2).getByLabel('Provider of step 2').inputValue()).toBe('codex');
    expect(await step('Triage', 2).getByLabel('Model of step 2').inputValue()).toBe('o4-mini');
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('vyre-routing') ?? 'null') as unknown);
    expect(stored).toMatchObject({
      version: 3,
      state: {
        rules: [
          {
            tier: 'triage',
            chain: [
              { provider: 'openrouter', model: 'auto (uses chain)' },
              { provider: 'codex', model: 'o4-mini' },
            ],
          },
          { tier: 'simple', chain: [] },
          { tier: 'standard', chain: [] },
          { tier: 'complex', chain: [{ provider: 'claude', model: 'Opus 4.8' }] },
        ],
      },
    });
    await page.screenshot({ path: join(SCREENSHOTS, 'orchestrator-routing.png'), fullPage: true });
    expect(posted()).toEqual([]);
  });
});

describe('engine status', () => {
  it('switches the engine on and off through the service, showing the state it reloads', async () => {
    await openOrchestrator();
    const engineSwitch = page.getByRole('switch');
    await page.getByText('Paused').waitFor();

    await engineSwitch.click();
    await page.getByText('Active', { exact: true }).waitFor();
    expect((await under.api.call<EngineAnswer>('GET', '/api/orchestrator')).enabled).toBe(true);
    expect(await engineSwitch.getAttribute('aria-checked')).toBe('true');

    // A second press counts once the first one's reload is over.
    await page.locator('[role=switch][aria-busy=false]').waitFor();
    await page.getByText('Active', { exact: true }).click();
    await page.getByText('Paused').waitFor();
    expect((await under.api.call<EngineAnswer>('GET', '/api/orchestrator')).enabled).toBe(false);
    expect(posted()).toEqual(['/api/orchestrator/enable', '/api/orchestrator/disable']);
  });

  it('reads "Scanning..." while a cycle runs, then shows the counters the service reports', async () => {
    await under.api.call('POST', '/__standin/faults', {
      path: '/api/orchestrator/cycle',
      method: 'POST',
      delay_ms: 1500,
    });
    await openOrchestrator();
    await page.getByText('Paused').waitFor();
    expect(await page.getByText('No active sessions — waiting for pending handoffs.').count()).toBe(0);

    await page.getByRole('button', { name: 'Run Cycle' }).click();
    const busy = page.getByRole('button', { name: 'Scanning...' });
    await busy.waitFor();
    expect(await busy.isDisabled()).toBe(true);
    await page.getByRole('button', { name: 'Run Cycle' }).waitFor();

    const engine = await under.api.call<EngineAnswer>('GET', '/api/orchestrator');
    const spawned = page.getByText('Spawned', { exact: true }).locator('xpath=preceding-sibling::div');
    expect(await spawned.textContent()).toBe(String(engine.stats.total_spawned));
    const cycle = sent.findIndex((r) => r.method === 'POST' && r.path === '/api/orchestrator/cycle');
    expect(cycle).toBeGreaterThanOrEqual(0);
    expect(sent.slice(cycle + 1).some((r) => r.method === 'GET' && r.path === '/api/orchestrator')).toBe(true);
    await page.screenshot({ path: join(SCREENSHOTS, 'orchestrator-status.png'), fullPage: true });
  });
});

describe('activity', () => {
  it('lists the sessions the service reports, running ones first, in the order sent', async () => {
    await under.api.call('POST', '/api/orchestrator/cycle');
    const list = await under.api.call<{ active: SessionAnswer[]; recent: SessionAnswer[] }>('GET', '/api/sessions/');
    expect(list.active.length).toBeGreaterThan(0);
    await seedStorage(page, { 'vyre-auth': { ...SIGNED_IN, setupComplete: true } });
    await page.goto(`${under.site.url}/activity`);

    const running = page.getByRole('region', { name: 'Running now' });
    await running.locator('.activity-row').first().waitFor();
    const titles = await running.locator('.activity-row-title').allTextContents();
    expect(titles).toEqual(list.active.map((session) => session.handoff_slugs[0] || session.session_id.slice(0, 8)));
    const first = running.locator('.activity-row').first();
    expect(await first.locator('.ql-badge').textContent()).toBe(list.active[0]?.status);
    expect(await first.locator('.activity-row-age').textContent()).toMatch(/^\d+[sm] ago$/);
    await page.getByRole('region', { name: 'Recent' }).waitFor();
    await page.screenshot({ path: join(SCREENSHOTS, 'activity.png'), fullPage: true });
  });
});

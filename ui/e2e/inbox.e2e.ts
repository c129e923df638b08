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

// The inbox bell and the notifications screen in Chromium against the API stand-in, whose inbox the tests fill
// through its knob.

let under: InterfaceUnderTest;
let page: Page;
let inboxPolls: number;

beforeAll(async () => {
  under = await startInterfaceUnderTest('e2einbox');
});

afterAll(async () => {
  await under?.stop();
});

beforeEach(async () => {
  await under.api.call('DELETE', '/__standin/inbox');
  page = await under.freshPage();
  inboxPolls = 0;
  page.on('request', (request: Request) => {
    if (request.method() === 'GET' && new URL(request.url()).pathname === '/api/inbox') inboxPolls += 1;
  });
  // Counts the page's attempts to play a sound; headless Chromium has no sound device to play it on.
  await page.addInitScript(() => {
    const counter = window as unknown as { alertPlays: number };
    counter.alertPlays = 0;
    HTMLMediaElement.prototype.play = function play(this: HTMLMediaElement) {
      if (this.src.endsWith('/alert.mp3')) counter.alertPlays += 1;
      return Promise.resolve();
    };
  });
});

const addItems = (items: object[]) => under.api.call('POST', '/__standin/inbox', { items });
const alertPlays = () => page.evaluate(() => (window as unknown as { alertPlays: number }).alertPlays);
const bell = () => page.getByRole('button', { name: 'Inbox' });

async function open(path: string) {
  await seedStorage(page, { 'vyre-auth': { ...SIGNED_IN, setupComplete: true } });
  await page.goto(`${under.site.url}${path}`);
  await bell().waitFor();
}

async function pollsAfter(count: number) {
  await expect.poll(() => inboxPolls, { timeout: 15000 }).toBeGreaterThan(count);
  // The answer of that poll has reached the bell once the page is idle again.
  await page.waitForLoadState('networkidle');
}

describe('bell', () => {
  it('plays the alert once when a new unread item arrives, and not again while the count stays', async () => {
    await open('/settings/appearance');
    await pollsAfter(0);
    expect(await alertPlays()).toBe(0);

    await addItems([
      {
        type: 'session_completed',
        title: 'Session completed: fix-login',
        body: 'All green',
        project: 'northwind',
        service: 'web',
      },
    ]);
    await expect.poll(alertPlays, { timeout: 15000 }).toBe(1);
    expect(await page.getByLabel('1 unread').textContent()).toBe('1');

    await pollsAfter(inboxPolls);
    expect(await alertPlays()).toBe(1);
    // The sound the build made is a real MP3 that the page can decode.
    const seconds = await page.evaluate(async () => {
      const bytes = await (await fetch('/alert.mp3')).arrayBuffer();
      return (await new OfflineAudioContext(1, 44100, 44100).decodeAudioData(bytes)).duration;
    });
    expect(seconds).toBeGreaterThan(0.2);
  });

  it('shows "99+" for 100 unread items, and "All caught up" once all are marked read', async () => {
    await addItems(Array.from({ length: 100 }, (_, index) => ({ title: `Item ${index}`, body: 'body' })));
    await open('/settings/appearance');
    await page.getByLabel('100 unread').waitFor();
    expect(await page.getByLabel('100 unread').textContent()).toBe('99+');

    await bell().click();
    const dropdown = page.getByRole('dialog', { name: 'Notifications' });
    await dropdown.getByText('Item 99').waitFor();
    await page.screenshot({ path: join(SCREENSHOTS, 'inbox-bell-open.png') });
    await dropdown.getByRole('button', { name: 'Mark all read' }).click();
    await dropdown.getByText('All caught up').waitFor();
    expect(await dropdown.getByRole('button', { name: 'Mark all read' }).count()).toBe(0);
    expect(await page.getByLabel(/unread$/).count()).toBe(0);
    expect((await under.api.call<{ unread: number }>('GET', '/api/inbox')).unread).toBe(0);
  });
});

describe('notifications screen', () => {
  it('sends the whole configuration when a switch flips, the other channel as received', async () => {
    const received = { session_completed: { ui: true, tg: true }, session_failed: { ui: false, tg: true } };
    await under.api.call('PUT', '/api/notifications/config', { config: received });
    await open('/settings/notifications');
    const daily = page.getByRole('switch', { name: 'Daily summary' });
    await page.getByRole('switch', { name: 'Session completed', checked: true }).waitFor();
    expect(await daily.getAttribute('aria-checked')).toBe('false');

    const saved = page.waitForRequest(
      (request) => request.method() === 'PUT' && request.url().endsWith('/api/notifications/config'),
    );
    await daily.click();
    expect((await saved).postDataJSON()).toEqual({ config: { ...received, daily_summary: { ui: true, tg: false } } });
    expect(await daily.getAttribute('aria-checked')).toBe('true');
  });

  it('searches and filters the log, expands a row and marks it read', async () => {
    await addItems([
      {
        type: 'session_failed',
        title: 'Session failed: api-keys',
        body: 'Exit 2',
        project: 'northwind',
        service: 'API',
      },
      { type: 'daily_summary', title: 'Daily digest', body: 'A rapid day', read: true },
      { type: 'odd_kind', title: 'Something else', body: 'Quiet' },
    ]);
    await open('/settings/notifications');
    await page.getByText('3 of 3 notifications').waitFor();

    await page.getByRole('searchbox', { name: 'Search notifications' }).fill('api');
    await page.getByText('2 of 3 notifications').waitFor();
    await page.getByRole('radio', { name: 'Unread' }).click();
    await page.getByText('1 of 3 notifications').waitFor();

    await page.getByRole('row', { name: /Exit 2/ }).click();
    await page.getByText('Session failed: api-keys').waitFor();
    await page.screenshot({ path: join(SCREENSHOTS, 'notifications-log.png'), fullPage: true });
    await page.getByRole('button', { name: 'Mark read' }).click();
    await page.getByText('0 of 3 notifications').waitFor();
    expect((await under.api.call<{ unread: number }>('GET', '/api/inbox')).unread).toBe(1);
  });
});

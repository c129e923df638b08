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

// The interface driven from the keyboard alone, as a user who does not use the mouse would: after every step the
// test asks where the focus is.

interface SessionRecord {
  session_id: string;
  status: string;
  slug?: string;
}

let under: InterfaceUnderTest;
let page: Page;

beforeAll(async () => {
  under = await startInterfaceUnderTest('e2ekeys1');
});

afterAll(async () => {
  await under?.stop();
});

beforeEach(async () => {
  await under.api.call('DELETE', '/__standin/faults');
  page = await under.freshPage();
});

async function sessionsNow(): Promise<SessionRecord[]> {
  const listed = await under.api.call<{ active: SessionRecord[]; recent: SessionRecord[] }>('GET', '/api/sessions/');
  return [...listed.active, ...listed.recent];
}

/** What has the focus: its role, accessible name as far as the page gives one, and text. */
function focused() {
  return page.evaluate(() => {
    const at = document.activeElement;
    if (!at || at === document.body) return { role: 'body', name: '', text: '' };
    return {
      role: at.getAttribute('role') ?? at.tagName.toLowerCase(),
      name: at.getAttribute('aria-label') ?? '',
      text: (at.textContent ?? '').trim(),
    };
  });
}

const focusIsInside = (dialog: string) =>
  page.evaluate(
    (name) => document.querySelector(`[role=dialog][aria-label="${name}"]`)?.contains(document.activeElement) ?? false,
    dialog,
  );

/** Presses Tab (or Shift+Tab) until the focused element matches, failing after a screenful of stops. */
async function tabTo(matches: (at: Awaited<ReturnType<typeof focused>>) => boolean, key = 'Tab') {
  for (let stops = 0; stops < 60; stops++) {
    await page.keyboard.press(key);
    if (matches(await focused())) return;
  }
  throw new Error(`Tab never reached the control; the focus ended on ${JSON.stringify(await focused())}`);
}

const stored = (key: string) =>
  page.evaluate((name) => {
    const raw = localStorage.getItem('vyre-ui');
    return raw ? (JSON.parse(raw) as { state: Record<string, unknown> }).state[name] : undefined;
  }, key);

async function openCommandCentre() {
  await seedStorage(page, {
    'vyre-auth': { ...SIGNED_IN, setupComplete: true },
    'vyre-ui': { centerView: 'handoff', selectedSession: null, selectedHandoff: null },
  });
  await page.goto(`${under.site.url}/command`);
  await page.getByText('add-rate-limiting', { exact: true }).waitFor();
}

/** The focused element's ring, and its contrast against the first opaque background around the element. */
function focusRing() {
  return page.evaluate(() => {
    const at = document.activeElement as HTMLElement;
    const style = getComputedStyle(at);
    const channels = (colour: string) => (colour.match(/[\d.]+/g) ?? []).map(Number);
    let around: Element | null = at.parentElement;
    while (around && (channels(getComputedStyle(around).backgroundColor)[3] ?? 1) === 0) around = around.parentElement;
    const luminance = (colour: string) => {
      const [r = 0, g = 0, b = 0] = channels(colour).map((value) => {
        const unit = value / 255;
        return unit <= 0.03928 ? unit / 12.92 : ((unit + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const ring = luminance(style.outlineColor);
    const behind = luminance(getComputedStyle(around ?? document.body).backgroundColor);
    return {
      style: style.outlineStyle,
      width: style.outlineWidth,
      contrast: (Math.max(ring, behind) + 0.05) / (Math.min(ring, behind) + 0.05),
    };
  });
}

describe('keyboard only', () => {
  it('reaches "Sign in with browser" with Tab and opens the sign-in website with Enter', async () => {
    await page.goto(`${under.site.url}/login`);
    await page.getByRole('heading', { name: 'Welcome back' }).waitFor();
    await tabTo((at) => at.text === 'Sign in with browser');
    const [website] = await Promise.all([page.context().waitForEvent('page'), page.keyboard.press('Enter')]);
    expect(website.url()).toContain('/auth/');
    await website.close();
  });

  it.each(['dark', 'light'] as const)('shows a focus ring of at least 3:1 in the %s theme', async (theme) => {
    await seedStorage(page, { 'vyre-ui': { theme } });
    await page.goto(`${under.site.url}/login`);
    await page.getByRole('heading', { name: 'Welcome back' }).waitFor();
    await tabTo((at) => at.text === 'Sign in with browser');
    const ring = await focusRing();
    expect(ring).toMatchObject({ style: 'solid', width: '2px' });
    expect(ring.contrast).toBeGreaterThanOrEqual(3);
    const card = await page.getByRole('button', { name: 'Sign in with browser' }).boundingBox();
    if (card) {
      const clip = { x: card.x - 40, y: card.y - 30, width: card.width + 80, height: card.height + 60 };
      await page.screenshot({ path: join(SCREENSHOTS, `focus-ring-${theme}.png`), clip });
    }
  });

  it('selects a session with the arrows, opens and closes its handoff, and stops it through its confirmation', async () => {
    // Without a web terminal, whose page would take the focus as it loads.
    await under.api.call('POST', '/__standin/faults', { path: '/api/ttyd/start/*', status: 503 });
    const spawned = await under.api.call<SessionRecord>('POST', '/__standin/spawn', { handoff_id: 'nw-wrk-002' });
    const slug = 'nightly-report-job';
    await openCommandCentre();

    // The pipeline is one stop of Tab; the arrows walk its rows.
    await tabTo((at) => at.role === 'list' && at.name === 'Handoffs');
    await page.keyboard.press('ArrowDown');
    expect((await focused()).role).toBe('button');
    for (let rows = 0; !(await focused()).text.startsWith(slug); rows++) {
      if (rows > 80) throw new Error('the arrows never reached the session');
      await page.keyboard.press('ArrowDown');
    }
    await page.keyboard.press('Enter');
    await expect.poll(() => stored('selectedSession')).toBe(spawned.session_id);
    expect((await focused()).text).toContain(slug);

    // Its handoff dialog takes the focus and gives it back to the button that opened it.
    await tabTo((at) => at.name === 'View handoff');
    await page.keyboard.press('Enter');
    await page.getByRole('dialog', { name: 'Handoff' }).waitFor();
    expect(await focusIsInside('Handoff')).toBe(true);
    // Tab stays inside the dialog, however often it is pressed.
    for (let stops = 0; stops < 12; stops++) {
      await page.keyboard.press('Tab');
      expect(await focusIsInside('Handoff')).toBe(true);
    }
    await page.keyboard.press('Escape');
    await page.getByRole('dialog', { name: 'Handoff' }).waitFor({ state: 'detached' });
    expect((await focused()).name).toBe('View handoff');

    // Stopping asks first; the confirmation has the focus, and its Stop button sends the request.
    await tabTo((at) => at.name === 'Stop');
    await page.keyboard.press('Enter');
    const confirmation = page.getByRole('dialog', { name: 'Stop session' });
    await confirmation.waitFor();
    expect(await focusIsInside('Stop session')).toBe(true);
    await page.screenshot({ path: join(SCREENSHOTS, 'keyboard-stop-confirmation.png') });
    await tabTo((at) => at.text === 'Stop');
    expect(await focusIsInside('Stop session')).toBe(true);
    await page.keyboard.press('Enter');
    await confirmation.waitFor({ state: 'detached' });
    await expect
      .poll(async () => (await sessionsNow()).find((one) => one.session_id === spawned.session_id)?.status)
      .not.toBe('running');
  });

  it('closes only the topmost dialog with Escape: a confirmation opened from the handoff dialog', async () => {
    const failed = (await sessionsNow()).find((session) => session.status === 'failed');
    if (!failed) throw new Error('the stand-in has no failed session');
    await seedStorage(page, {
      'vyre-auth': { ...SIGNED_IN, setupComplete: true },
      'vyre-ui': { centerView: 'handoff', selectedSession: failed.session_id, selectedHandoff: null },
    });
    await page.goto(`${under.site.url}/command`);
    await page.getByRole('button', { name: 'View handoff' }).waitFor();
    await tabTo((at) => at.name === 'View handoff');
    await page.keyboard.press('Enter');
    await page.getByRole('dialog', { name: 'Handoff' }).waitFor();
    await tabTo((at) => at.text === 'Delete');
    await page.keyboard.press('Enter');
    await page.getByRole('dialog', { name: 'Delete session' }).waitFor();
    expect(await focusIsInside('Delete session')).toBe(true);

    await page.keyboard.press('Escape');
    await page.getByRole('dialog', { name: 'Delete session' }).waitFor({ state: 'detached' });
    expect(await page.getByRole('dialog', { name: 'Handoff' }).isVisible()).toBe(true);
    expect(await focused()).toMatchObject({ text: 'Delete' });
    expect(await focusIsInside('Handoff')).toBe(true);

    await page.keyboard.press('Escape');
    await page.getByRole('dialog', { name: 'Handoff' }).waitFor({ state: 'detached' });
    expect((await focused()).name).toBe('View handoff');
  });

  it('opens the palette from a text field and comes back to the field with its text and focus', async () => {
    await openCommandCentre();
    await tabTo((at) => at.name === 'Search handoffs');
    await page.keyboard.type('rate');
    await page.keyboard.press('Control+k');
    const search = page.getByRole('textbox', { name: 'Search commands' });
    await search.waitFor();
    expect((await focused()).name).toBe('Search commands');
    await page.keyboard.type('zz');
    await page.keyboard.press('Escape');
    await search.waitFor({ state: 'detached' });
    expect((await focused()).name).toBe('Search handoffs');
    expect(await page.getByRole('searchbox', { name: 'Search handoffs' }).inputValue()).toBe('rate');
  });

  it('opens a menu with Enter, walks it with the arrows, and gives the focus back to its button on Escape', async () => {
    await openCommandCentre();
    // Only the chosen view is a Tab stop; the arrow to its left switches to the chat.
    await tabTo((at) => at.role === 'tab' && at.text === 'Handoff');
    await page.keyboard.press('ArrowLeft');
    await expect.poll(() => stored('centerView')).toBe('chat');
    await tabTo((at) => at.text === 'Auto');
    await page.keyboard.press('Enter');
    await page.getByRole('menu', { name: 'Providers' }).waitFor();
    expect(await focused()).toMatchObject({ role: 'menuitemradio', text: 'Auto' });
    await page.keyboard.press('ArrowDown');
    const next = await focused();
    expect(next.role).toBe('menuitemradio');
    expect(next.text).not.toBe('Auto');
    await page.keyboard.press('End');
    await page.keyboard.press('ArrowDown');
    expect((await focused()).text).toBe('Auto');
    await page.keyboard.press('Escape');
    await page.getByRole('menu', { name: 'Providers' }).waitFor({ state: 'detached' });
    expect((await focused()).text).toBe('Auto');
    expect(await page.getByRole('button', { name: 'Auto' }).getAttribute('aria-expanded')).toBe('false');
  });

  it('walks a tab strip with the arrows, the tab following the focus', async () => {
    await openCommandCentre();
    await tabTo((at) => at.role === 'tab' && at.text.startsWith('Changes'));
    await page.keyboard.press('ArrowRight');
    expect((await focused()).text).toMatch(/^Commits/);
    await expect.poll(() => stored('rightTab')).toBe('commits');
    await page.keyboard.press('Home');
    expect((await focused()).text).toMatch(/^Changes/);
    await expect.poll(() => stored('rightTab')).toBe('changes');
  });
});

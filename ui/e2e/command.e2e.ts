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

// The command centre in Chromium against the API stand-in, whose agents are real tmux sessions.

interface SessionRecord {
  session_id: string;
  status: string;
  tmux_session: string;
  ttyd_port?: number;
}

let under: InterfaceUnderTest;
let page: Page;
let sent: { method: string; path: string }[];

beforeAll(async () => {
  under = await startInterfaceUnderTest('e2ecmd01');
});

afterAll(async () => {
  await under?.stop();
});

beforeEach(async () => {
  await under.api.call('DELETE', '/__standin/faults');
  page = await under.freshPage();
  sent = [];
  page.on('request', (request: Request) => {
    const url = new URL(request.url());
    if (request.url().startsWith(under.api.url))
      sent.push({ method: request.method(), path: url.pathname + url.search });
  });
});

const sessions = () => under.api.call<{ active: SessionRecord[]; recent: SessionRecord[] }>('GET', '/api/sessions/');

async function waitForSession(sessionId: string, ready: (session: SessionRecord) => boolean): Promise<SessionRecord> {
  for (let tries = 0; tries < 200; tries++) {
    const list = await sessions();
    const found = [...list.active, ...list.recent].find((session) => session.session_id === sessionId);
    if (found && ready(found)) return found;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`session ${sessionId} never got ready`);
}

/** Opens the command centre with a selection already made, as a reload after choosing it would. */
async function openCommandCentre(selection: { selectedSession?: string | null; selectedHandoff?: string | null }) {
  await seedStorage(page, {
    'vyre-auth': { ...SIGNED_IN, setupComplete: true },
    'vyre-ui': { centerView: 'handoff', selectedSession: null, selectedHandoff: null, ...selection },
  });
  await page.goto(`${under.site.url}/command`);
}

const stored = (key: string) =>
  page.evaluate((name) => {
    const raw = localStorage.getItem('vyre-ui');
    return raw ? (JSON.parse(raw) as { state: Record<string, unknown> }).state[name] : undefined;
  }, key);

const requestsTo = (method: string, prefix: string) =>
  sent.filter((r) => r.method === method && r.path.startsWith(prefix));

describe('handoff documents', () => {
  it('shows raw HTML as text and leaves script links unfollowable', async () => {
    await under.api.call('POST', '/__standin/handoff', {
      id: 'odd-001',
      slug: 'odd-document',
      project: 'northwind',
      service: 'web',
      content:
        '# Odd document\n\n<script>window.__ran = "script"</script>\n\n<img src="x" onerror="window.__ran = \'image\'">\n\n' +
        '[run me](javascript:window.__ran="link") and [the site](https://example.org/)\n',
    });
    await openCommandCentre({ selectedHandoff: 'odd-001' });
    await page.getByRole('heading', { name: 'Odd document' }).waitFor();
    await page.getByText('run me').click();
    expect(await page.evaluate(() => (window as { __ran?: string }).__ran)).toBeUndefined();
    expect(await page.locator('a[href^="javascript:"]').count()).toBe(0);
    expect(await page.getByText('<script>window.__ran = "script"</script>').count()).toBe(1);
    expect(await page.getByRole('link', { name: 'the site' }).getAttribute('target')).toBe('_blank');
  });
});

describe('the session terminal', () => {
  it('embeds a terminal the session already serves without starting or stopping one', async () => {
    const spawned = await under.api.call<SessionRecord>('POST', '/__standin/spawn', { handoff_id: 'nw-api-003' });
    const live = await waitForSession(spawned.session_id, (session) => (session.ttyd_port ?? 0) > 0);
    await openCommandCentre({ selectedSession: live.session_id });
    const frame = page.locator('iframe[title^="Web terminal"]');
    await frame.waitFor();
    expect(await frame.getAttribute('src')).toBe(`http://localhost:${live.ttyd_port}`);
    expect(await frame.getAttribute('sandbox')).toBe('allow-scripts allow-same-origin');
    expect(await frame.getAttribute('referrerpolicy')).toBe('no-referrer');
    await page.frameLocator('iframe[title^="Web terminal"]').locator('#pane').waitFor();
    await page.screenshot({ path: join(SCREENSHOTS, 'command-live-terminal.png') });

    // The terminal runs its own scripts, and reaches neither the page's script world nor its storage. The box loads
    // the terminal once more a little after it opens, so the frame asked may be gone by the answer: ask again then.
    const reachFromTerminal = async () => {
      const inside = page
        .frames()
        .find((candidate) => candidate.url().startsWith(`http://localhost:${live.ttyd_port}`));
      if (!inside) return 'no terminal frame';
      return inside
        .evaluate(() => {
          const attempt = (what: () => unknown) => {
            try {
              what();
              return 'reached';
            } catch {
              return 'refused';
            }
          };
          return {
            document: attempt(() => window.parent.document.title),
            storage: attempt(() => window.parent.localStorage.length),
            script: attempt(() => (window.parent as unknown as { fetch: unknown }).fetch),
          };
        })
        .catch((error: Error) => error.message);
    };
    await expect
      .poll(reachFromTerminal, { timeout: 10_000 })
      .toEqual({ document: 'refused', storage: 'refused', script: 'refused' });

    await page.getByRole('tab', { name: 'Chat' }).click();
    await page.waitForTimeout(500);
    expect(requestsTo('POST', '/api/ttyd/')).toEqual([]);
    expect(requestsTo('DELETE', '/api/ttyd/')).toEqual([]);
    await under.api.call('DELETE', `/api/sessions/${live.session_id}`);
  });

  it('starts a terminal for a live session without one and stops it when the box closes', async () => {
    const spawned = await under.api.call<SessionRecord>('POST', '/__standin/spawn', { handoff_id: 'nw-web-001' });
    const live = await waitForSession(spawned.session_id, (session) => session.status === 'running');
    await openCommandCentre({ selectedSession: live.session_id });
    await page.locator('iframe[title^="Web terminal"]').waitFor();
    expect(requestsTo('POST', '/api/ttyd/start/')).toEqual([
      { method: 'POST', path: `/api/ttyd/start/${encodeURIComponent(live.tmux_session)}?writable=true` },
    ]);
    await page.getByRole('tab', { name: 'Chat' }).click();
    await expect
      .poll(() => requestsTo('DELETE', '/api/ttyd/stop/'))
      .toEqual([{ method: 'DELETE', path: `/api/ttyd/stop/${encodeURIComponent(live.tmux_session)}` }]);
    await under.api.call('DELETE', `/api/sessions/${live.session_id}`);
  });

  it('follows the pane through its stream, replacing the text, when no terminal can be served', async () => {
    await under.api.call('POST', '/__standin/faults', { path: '/api/ttyd/start/*', status: 503 });
    const spawned = await under.api.call<SessionRecord>('POST', '/__standin/spawn', { handoff_id: 'nw-web-003' });
    await openCommandCentre({ selectedSession: spawned.session_id });
    const pane = page.locator('pre.cc-terminal-text');
    await expect.poll(() => pane.textContent(), { timeout: 20000 }).toContain('reading handoff');
    await expect
      .poll(async () => ((await pane.textContent()) ?? '').split('\n').length, { timeout: 20000 })
      .toBeGreaterThan(4);
    const text = (await pane.textContent()) ?? '';
    expect(text.split('reading handoff').length - 1).toBe(1);
    expect(requestsTo('GET', '/api/sse/pane/')).toHaveLength(1);
    await under.api.call('DELETE', `/api/sessions/${spawned.session_id}`);
    await expect.poll(() => pane.textContent(), { timeout: 20000 }).toContain('reading handoff');
  });
});

describe('terminals of the chat area', () => {
  it('opens an agent terminal for a project and types the path of an uploaded file into it', async () => {
    await openCommandCentre({});
    await page.evaluate(() => {
      const raw = localStorage.getItem('vyre-ui');
      const stored = raw ? (JSON.parse(raw) as { state: Record<string, unknown> }) : { state: {} };
      localStorage.setItem('vyre-ui', JSON.stringify({ state: { ...stored.state, centerView: 'chat' }, version: 0 }));
    });
    await page.reload();
    await page.getByRole('button', { name: 'General' }).click();
    await page.getByRole('menuitemradio', { name: 'northwind' }).click();
    await page.getByRole('button', { name: 'Auto' }).click();
    await page.getByRole('menuitemradio', { name: 'Claude' }).click();
    await page.getByRole('button', { name: 'Open Terminal' }).click();
    const terminal = page.locator('iframe[title^="Terminal: northwind"]');
    await terminal.waitFor();
    const key = ((await terminal.getAttribute('title')) ?? '').replace('Terminal: ', '');

    await page
      .locator('input[type="file"]')
      .setInputFiles({ name: 'notes.md', mimeType: 'text/markdown', buffer: Buffer.from('# notes\n') });
    await page.getByRole('status').filter({ hasText: 'notes.md' }).waitFor();
    const typed = requestsTo('POST', '/api/terminal/type/');
    expect(typed).toEqual([{ method: 'POST', path: `/api/terminal/type/${encodeURIComponent(key)}` }]);
    await expect
      .poll(() => terminal.contentFrame().locator('body').textContent(), { timeout: 15000 })
      .toMatch(/notes\.md/);
    await page.screenshot({ path: join(SCREENSHOTS, 'command-terminal-upload.png') });
  });
});

describe('command palette', () => {
  it('jumps to a session by part of its slug and stops it through its confirmation', async () => {
    const spawned = await under.api.call<SessionRecord>('POST', '/__standin/spawn', { handoff_id: 'nw-wrk-002' });
    await waitForSession(spawned.session_id, (session) => session.status === 'running');
    await openCommandCentre({});
    await page
      .getByRole('heading', { name: /Pipeline/i })
      .or(page.getByText('Pipeline', { exact: true }))
      .first()
      .waitFor();

    await page.keyboard.press('Control+k');
    // Every entry is listed, the last one (the theme's) too: the rows below the first screenful are drawn in a
    // render of their own.
    await page
      .getByRole('option')
      .filter({ hasText: /(Light|Dark) mode/ })
      .waitFor();
    await page.getByRole('textbox', { name: 'Search commands' }).fill('nightly-rep');
    // The session leads once the session list has arrived (the handoff of the same name follows it).
    await expect.poll(() => page.getByRole('option').first().textContent()).toMatch(/^session\s*nightly-report-job/);
    await page.screenshot({ path: join(SCREENSHOTS, 'command-palette.png') });
    await page.keyboard.press('Enter');
    const terminal = page.locator('iframe[title^="Web terminal"]');
    const firstLoad = await terminal.elementHandle();
    if (!firstLoad) throw new Error('no web terminal');
    await page.frameLocator('iframe[title^="Web terminal"]').locator('#pane').waitFor();
    expect(await stored('selectedSession')).toBe(spawned.session_id);

    // The terminal takes the keys as it loads; a click on the page takes them back, and the terminal's second
    // load a moment later leaves them where they are.
    await page.getByText('Pipeline', { exact: true }).click();
    await page.keyboard.press('Control+k');
    const search = page.getByRole('textbox', { name: 'Search commands' });
    await search.waitFor();
    await firstLoad.waitForElementState('hidden');
    await page.frameLocator('iframe[title^="Web terminal"]').locator('#pane').waitFor();
    expect(await search.evaluate((field) => field === document.activeElement)).toBe(true);
    await page.keyboard.type('stop session');
    await page.keyboard.press('Enter');
    const dialog = page.getByRole('dialog', { name: 'Stop session' });
    await dialog.getByRole('button', { name: 'Stop' }).click();
    await expect
      .poll(() => requestsTo('DELETE', '/api/sessions/'))
      .toEqual([{ method: 'DELETE', path: `/api/sessions/${spawned.session_id}` }]);
  });
});

describe('keyboard shortcuts', () => {
  it('steps through the pipeline, lists the shortcuts, and leaves keys typed in a field alone', async () => {
    await openCommandCentre({});
    await page.getByText('add-rate-limiting', { exact: true }).waitFor();
    await page.keyboard.press('j');
    await expect.poll(() => stored('selectedHandoff')).toBe('nw-api-001');
    await page.keyboard.press('j');
    await expect.poll(() => stored('selectedHandoff')).toBe('nw-api-002');
    await page.keyboard.press('k');
    await expect.poll(() => stored('selectedHandoff')).toBe('nw-api-001');

    await page.keyboard.press('/');
    await page.keyboard.type('jk');
    expect(await page.getByPlaceholder('grep handoffs…').inputValue()).toBe('jk');
    expect(await stored('selectedHandoff')).toBe('nw-api-001');

    await page.locator('body').click({ position: { x: 5, y: 5 } });
    await page.keyboard.press('?');
    await page.getByRole('dialog', { name: 'Keyboard shortcuts' }).getByText('Next handoff in the pipeline').waitFor();
    await page.keyboard.press('Escape');
    await page.keyboard.press('Alt+5');
    await page.waitForURL(`${under.site.url}/activity`);
  });
});

describe('session actions', () => {
  it('deletes a finished session only once "delete" is typed, in any case', async () => {
    const finished = (await sessions()).recent.find((session) => session.status === 'failed');
    if (!finished) throw new Error('the stand-in has no failed session');
    await openCommandCentre({ selectedSession: finished.session_id });
    await page.getByRole('button', { name: 'Delete', exact: true }).first().click();
    const dialog = page.getByRole('dialog', { name: 'Delete session' });
    const confirm = dialog.getByRole('button', { name: 'Delete' });
    expect(await confirm.isDisabled()).toBe(true);
    await dialog.getByPlaceholder('Type "delete"').fill('DELET');
    expect(await confirm.isDisabled()).toBe(true);
    await dialog.getByPlaceholder('Type "delete"').fill('DELETE');
    await page.screenshot({ path: join(SCREENSHOTS, 'command-delete-confirmation.png') });
    await confirm.click();
    await page.getByText('Select a handoff session').waitFor();
    expect(requestsTo('DELETE', '/api/sessions/')).toEqual([
      { method: 'DELETE', path: `/api/sessions/${finished.session_id}/remove` },
    ]);
  });
});

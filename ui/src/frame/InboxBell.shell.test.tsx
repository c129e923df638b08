import { cleanup, render, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { SWRConfig } from 'swr';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { InboxItem } from '../api';
import type { ShellAnswer } from '../native/fakeShell';

// The bell inside the desktop shell, in a window without focus, over several page loads: each load starts with
// fresh modules and a fresh cache, and only the webview's local storage carries over, as after a reload.
Object.defineProperty(window, 'vyreDesktopShell', { value: true });

const item = (id: number): InboxItem => ({
  id,
  type: 'session_completed',
  title: `Session ${id} completed`,
  body: `Body ${id}`,
  project: '',
  service: '',
  created_at: '2026-12-18T10:00:00Z',
  read: false,
});

let notices: unknown[];
let stopShell = () => {};
let play: ReturnType<typeof vi.fn>;

beforeEach(() => {
  localStorage.clear();
  notices = [];
  vi.spyOn(document, 'hasFocus').mockReturnValue(false);
  play = vi.fn(() => Promise.resolve());
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockImplementation(play);
});

afterEach(() => {
  cleanup();
  stopShell();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

/** Opens the page afresh over an inbox holding `items`, all unread, and waits for its first poll's alert sound. */
async function loadPage(items: InboxItem[]) {
  cleanup();
  stopShell();
  play.mockClear();
  vi.resetModules();
  const { fakeShell } = await import('../native/fakeShell');
  const json = (value: unknown): ShellAnswer => ({ json: JSON.stringify(value) });
  stopShell = fakeShell((command, args) => {
    if (command === 'get_mode') return json({ mode: 'local', api_url: 'http://127.0.0.1:8420', web_url: '' });
    if (command === 'notify_desktop') notices.push(args);
    return json(null);
  }).stop;
  vi.stubGlobal(
    'fetch',
    vi.fn(async () => Response.json({ items, unread: items.length })),
  );
  const { InboxBell } = await import('./InboxBell');
  render(
    <SWRConfig value={{ provider: () => new Map() }}>
      <MemoryRouter>
        <InboxBell />
      </MemoryRouter>
    </SWRConfig>,
  );
  await waitFor(() => expect(play).toHaveBeenCalled());
}

describe('desktop notifications across page loads', () => {
  it('notifies each unread item once, and the first poll of every load still sounds the alert', async () => {
    await loadPage([item(2), item(1)]);
    await waitFor(() => expect(notices).toHaveLength(1));
    expect(notices[0]).toMatchObject({ title: '2 new notifications' });

    await loadPage([item(2), item(1)]);
    // The bridge keeps the order of requests: once a later one is answered, any notice of this poll has been seen.
    await (await import('../native')).getMode();
    expect(notices).toHaveLength(1);

    await loadPage([item(3), item(2), item(1)]);
    await waitFor(() => expect(notices).toHaveLength(2));
    expect(notices[1]).toEqual({ title: 'Session 3 completed', body: 'Body 3' });
  });
});

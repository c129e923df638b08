import { render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { vi } from 'vitest';
import { SetupScreen } from './SetupScreen';

// Test helpers for the setup wizard: its page behind a router, a stand-in for the desktop shell, and control
// over the internet probe.

function CurrentPath() {
  return <output data-testid="current-path">{useLocation().pathname}</output>;
}

/** The page at /setup; any other route only shows the current path. */
export function renderSetup() {
  render(
    <MemoryRouter initialEntries={['/setup']}>
      <Routes>
        <Route path="/setup" element={<SetupScreen />} />
        <Route path="*" element={<CurrentPath />} />
      </Routes>
    </MemoryRouter>,
  );
}

export const currentPath = () => screen.queryByTestId('current-path')?.textContent;

/** Makes the internet probe answer `online` from now on, and tells the page so at once. */
export function setInternet(online: boolean) {
  vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(online);
  vi.stubGlobal('fetch', vi.fn(() => (online ? Promise.resolve(new Response(null)) : Promise.reject(new TypeError('offline')))));
  window.dispatchEvent(new Event(online ? 'online' : 'offline'));
}

export type ShellAnswer = { value: unknown } | { error: string };

interface Request {
  type: string;
  id: number;
  command: string;
  args: string;
}

/**
 * Plays the shell's side of the window-message protocol. `answer` may return a promise to hold the answer back
 * until the test releases it. The page must carry the shell's mark before the native module is first loaded.
 */
export function fakeShell(answer: (command: string, args: unknown) => ShellAnswer | Promise<ShellAnswer>) {
  const seen: { command: string; args: unknown }[] = [];
  const onMessage = (event: MessageEvent) => {
    const data = event.data as Request;
    if (data?.type !== 'vyre-bridge-request') return;
    const args: unknown = JSON.parse(data.args);
    seen.push({ command: data.command, args });
    void Promise.resolve(answer(data.command, args)).then((reply) => {
      const body = 'error' in reply ? { ok: false, error: reply.error } : { ok: true, json: JSON.stringify(reply.value) };
      window.dispatchEvent(new MessageEvent('message', { data: { type: 'vyre-bridge-reply', id: data.id, ...body }, source: window }));
    });
  };
  window.addEventListener('message', onMessage);
  return {
    commands: () => seen.map((request) => request.command),
    seen,
    stop: () => window.removeEventListener('message', onMessage),
  };
}

/** An answer the test gives later. */
export function heldAnswer() {
  let release: (reply: ShellAnswer) => void = () => {};
  const promise = new Promise<ShellAnswer>((resolve) => {
    release = resolve;
  });
  return { promise, release };
}

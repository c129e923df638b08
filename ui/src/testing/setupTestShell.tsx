import { render } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { vi } from 'vitest';
import { CurrentPath } from './renderRoute';
import { fakeShell as sharedFakeShell } from '../native/fakeShell';
import { SetupScreen } from '../screens/setup/SetupScreen';

// Test helpers for the setup wizard: its page behind a router, a stand-in for the desktop shell, and control
// over the internet probe.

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

/** Makes the internet probe answer `online` from now on, and tells the page so at once. */
export function setInternet(online: boolean) {
  vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(online);
  vi.stubGlobal(
    'fetch',
    vi.fn(() => (online ? Promise.resolve(new Response(null)) : Promise.reject(new TypeError('offline')))),
  );
  window.dispatchEvent(new Event(online ? 'online' : 'offline'));
}

export type ShellAnswer = { value: unknown } | { error: string };

/**
 * The shared stand-in shell, answering with values rather than JSON text. `answer` may return a promise to hold
 * the answer back until the test releases it. The page must carry the shell's mark before the native module is
 * first loaded.
 */
export function fakeShell(answer: (command: string, args: unknown) => ShellAnswer | Promise<ShellAnswer>) {
  const shell = sharedFakeShell((command, args) =>
    Promise.resolve(answer(command, args)).then((reply) =>
      'error' in reply ? { error: reply.error } : { json: JSON.stringify(reply.value) },
    ),
  );
  return { ...shell, commands: () => shell.seen.map((request) => request.command) };
}

/** An answer the test gives later. */
export function heldAnswer() {
  let release: (reply: ShellAnswer) => void = () => {};
  const promise = new Promise<ShellAnswer>((resolve) => {
    release = resolve;
  });
  return { promise, release };
}

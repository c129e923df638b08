import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fakeShell, type FakeShell, type ShellAnswer } from '../../native/fakeShell';
import { useAuthStore } from '../../state';

// The shell marks its own page before any page script runs; the wrappers read the mark when they load.
Object.defineProperty(window, 'vyreDesktopShell', { value: true });
const { BrowserAuthCard } = await import('./BrowserAuthCard');

const INVALID = 'That sign-in link was invalid. Please try again.';
const VERIFIED = {
  sub: 'user_2abc',
  first_name: 'Ada',
  last_name: 'Lovelace',
  image_url: 'https://img.example/ada.png',
};

/** A well-formed token whose unverified payload claims someone else: only the shell's verified claims count. */
function tokenClaiming(sub: string, signature = 'sig') {
  const part = (value: object) => btoa(JSON.stringify(value)).replace(/=+$/, '');
  return `${part({ alg: 'RS256' })}.${part({ sub, first_name: 'Mallory' })}.${signature}`;
}
const TOKEN = tokenClaiming('user_forged');

const answer = (value: unknown): ShellAnswer => ({ json: JSON.stringify(value) });

let shell: FakeShell;
/** What the next calls of check_auth_callback answer, in turn; nothing arrived once used up. */
let callbacks: ShellAnswer[];
let verify: (token: string) => ShellAnswer | Promise<ShellAnswer>;
let opening: ShellAnswer;
/** The auth store fields changed by each write, in order. */
let writes: string[][];
let unsubscribe = () => {};

beforeEach(() => {
  // Only the card's polling clock is faked: window messages, which carry the commands, travel on real timers.
  vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
  localStorage.clear();
  useAuthStore.setState(useAuthStore.getInitialState(), true);
  callbacks = [];
  verify = () => answer(VERIFIED);
  opening = answer(null);
  shell = fakeShell((command, args) => {
    if (command === 'check_auth_callback') return callbacks.shift() ?? answer(null);
    if (command === 'verify_sign_in_token') return verify((args as { token: string }).token);
    if (command === 'open_auth_browser') return opening;
    return { error: `unexpected command ${command}` };
  });
  writes = [];
  unsubscribe = useAuthStore.subscribe((state, previous) => {
    const keys = Object.keys(state) as (keyof typeof state)[];
    writes.push(keys.filter((key) => state[key] !== previous[key]));
  });
});

afterEach(() => {
  cleanup();
  unsubscribe();
  shell.stop();
  vi.useRealTimers();
  vi.unstubAllEnvs();
});

function renderCard(mode: 'signin' | 'signup' = 'signin') {
  const onSuccess = vi.fn();
  const view = render(
    <MemoryRouter>
      <BrowserAuthCard mode={mode} onSuccess={onSuccess} />
    </MemoryRouter>,
  );
  return { onSuccess, unmount: view.unmount };
}

/** Lets every command in flight be answered: each turn gives the next message of a round trip its chance to run. */
async function settle() {
  for (let turn = 0; turn < 20; turn++) await new Promise((resolve) => setTimeout(resolve, 0));
}

/** Moves the polling clock on at most a second at a time, letting the shell answer after each step. */
async function elapse(ms: number) {
  let left = ms;
  do {
    const step = Math.min(left, 1000);
    await act(async () => {
      vi.advanceTimersByTime(step);
      await settle();
    });
    left -= step;
  } while (left > 0);
}

const calls = (command: string) => shell.seen.filter((call) => call.command === command).map((call) => call.args);
const waitingShown = () => screen.queryByText('Waiting for browser...') !== null;
const click = (name: string) => act(() => void fireEvent.click(screen.getByRole('button', { name })));

describe('sign-in card inside the desktop shell', () => {
  it('polls every second without a click, verifies the token, and stores the user with the id last before success', async () => {
    const { onSuccess } = renderCard();
    callbacks.push(answer(TOKEN));
    await elapse(999);
    expect(calls('check_auth_callback')).toHaveLength(0);
    await elapse(1);
    expect(calls('verify_sign_in_token')).toEqual([{ token: TOKEN }]);
    expect(writes).toEqual([['clerkToken'], ['userName', 'userImageUrl'], ['clerkUserId']]);
    expect(useAuthStore.getState()).toMatchObject({
      clerkToken: TOKEN,
      clerkUserId: 'user_2abc',
      userName: 'Ada Lovelace',
      userImageUrl: 'https://img.example/ada.png',
    });
    expect(onSuccess).toHaveBeenCalledOnce();
  });

  it.each([
    ['the shell rejects the token', { error: 'signature does not verify' }],
    ['the shell gives no claims', answer(null)],
  ])('shows the invalid-link message and stores nothing when %s; starting again works', async (_case, rejection) => {
    verify = () => rejection;
    const { onSuccess } = renderCard();
    click('Sign in with browser');
    callbacks.push(answer(TOKEN));
    await elapse(1000);
    expect(screen.getByRole('alert').textContent).toBe(INVALID);
    expect(waitingShown()).toBe(false);
    expect(writes).toEqual([]);
    expect(onSuccess).not.toHaveBeenCalled();

    verify = () => answer(VERIFIED);
    click('Sign in with browser');
    expect(screen.queryByRole('alert')).toBeNull();
    expect(waitingShown()).toBe(true);
    const second = tokenClaiming('user_2abc', 'other');
    callbacks.push(answer(second));
    await elapse(1000);
    expect(useAuthStore.getState()).toMatchObject({ clerkToken: second, clerkUserId: 'user_2abc' });
    expect(onSuccess).toHaveBeenCalledOnce();
  });

  it('handles one token at a time: a second one arriving during verification is dropped', async () => {
    let release = () => {};
    verify = () => new Promise((resolve) => (release = () => resolve(answer(VERIFIED))));
    const { onSuccess } = renderCard();
    const later = tokenClaiming('user_later');
    callbacks.push(answer(TOKEN), answer(later));
    await elapse(2000);
    expect(calls('check_auth_callback')).toHaveLength(2);
    expect(calls('verify_sign_in_token')).toEqual([{ token: TOKEN }]);
    release();
    await elapse(0);
    expect(useAuthStore.getState().clerkToken).toBe(TOKEN);
    expect(onSuccess).toHaveBeenCalledOnce();
  });

  it.each([
    ['signin', 'Sign in with browser', 'Complete sign-in in your browser.'],
    ['signup', 'Sign up in browser', 'Complete sign-up in your browser.'],
  ] as const)(
    '%s: asks the shell to open the browser, waits, and still completes after "Cancel"',
    async (mode, button, hint) => {
      const open = vi.spyOn(window, 'open').mockReturnValue(null);
      const { onSuccess } = renderCard(mode);
      expect(screen.queryByRole('button', { name: 'Continue (dev)' })).toBeNull();
      click(button);
      await elapse(0);
      expect(calls('open_auth_browser')).toEqual([{ mode }]);
      expect(open).not.toHaveBeenCalled();
      expect(screen.getByText(hint, { exact: false }).textContent).toBe(
        `${hint}Quenlor Vyre will continue automatically.`,
      );

      click('Cancel');
      expect(waitingShown()).toBe(false);
      callbacks.push(answer(TOKEN));
      await elapse(1000);
      expect(useAuthStore.getState().clerkUserId).toBe('user_2abc');
      expect(onSuccess).toHaveBeenCalledOnce();
    },
  );

  it.each([
    ['signin', 'Sign in with browser', 'https://signin.example.com/auth/sign-in?desktop=1'],
    ['signup', 'Sign up in browser', 'https://signin.example.com/auth/sign-up?desktop=1'],
  ] as const)(
    '%s: opens the website page itself when the shell cannot, and keeps waiting',
    async (mode, button, address) => {
      vi.stubEnv('VITE_SIGNIN_BASE', 'https://signin.example.com');
      const open = vi.spyOn(window, 'open').mockReturnValue(null);
      opening = { error: 'no default browser' };
      renderCard(mode);
      click(button);
      await elapse(0);
      expect(open.mock.calls).toEqual([[address, '_blank']]);
      expect(waitingShown()).toBe(true);
      expect(screen.queryByRole('alert')).toBeNull();
    },
  );

  it('ignores failed polls and keeps polling', async () => {
    const { onSuccess } = renderCard();
    callbacks.push({ error: 'bridge busy' }, { error: 'bridge busy' }, answer(TOKEN));
    await elapse(3000);
    expect(calls('check_auth_callback')).toHaveLength(3);
    expect(onSuccess).toHaveBeenCalledOnce();
  });

  it('stops polling when the card goes away', async () => {
    const { unmount } = renderCard();
    await elapse(1000);
    unmount();
    await elapse(5000);
    expect(calls('check_auth_callback')).toHaveLength(1);
  });
});

import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { checkAuthCallback, openAuthBrowser } from '../../native';
import { useAuthStore } from '../../state';
import { BrowserAuthCard } from './BrowserAuthCard';

// A plain browser page: no shell mark, so every native command would fail.
vi.mock('../../native', async (importOriginal) => {
  const native = await importOriginal<typeof import('../../native')>();
  return {
    ...native,
    checkAuthCallback: vi.fn(native.checkAuthCallback),
    openAuthBrowser: vi.fn(native.openAuthBrowser),
  };
});

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
  localStorage.clear();
  useAuthStore.setState(useAuthStore.getInitialState(), true);
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllEnvs();
});

function renderCard(mode: 'signin' | 'signup', onSuccess = vi.fn()) {
  render(
    <MemoryRouter>
      <BrowserAuthCard mode={mode} onSuccess={onSuccess} />
    </MemoryRouter>,
  );
  return onSuccess;
}

describe('sign-in card in a plain browser', () => {
  it.each([
    ['signin', 'Sign in with browser', 'https://signin.example.com/auth/sign-in?desktop=1'],
    ['signup', 'Sign up in browser', 'https://signin.example.com/auth/sign-up?desktop=1'],
  ] as const)('%s: never polls; the main button opens the website page and does not wait', (mode, button, address) => {
    vi.stubEnv('VITE_SIGNIN_BASE', 'https://signin.example.com');
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    renderCard(mode);
    act(() => void vi.advanceTimersByTime(5000));
    fireEvent.click(screen.getByRole('button', { name: button }));
    expect(open.mock.calls).toEqual([[address, '_blank']]);
    expect(screen.queryByText('Waiting for browser...')).toBeNull();
    expect(screen.getByRole('button', { name: button })).toBeTruthy();
    expect(checkAuthCallback).not.toHaveBeenCalled();
    expect(openAuthBrowser).not.toHaveBeenCalled();
  });

  it('"Continue (dev)" signs in the development user without an avatar, then succeeds', () => {
    let atSuccess = {};
    const onSuccess = renderCard(
      'signin',
      vi.fn(() => void (atSuccess = { ...useAuthStore.getState() })),
    );
    fireEvent.click(screen.getByRole('button', { name: 'Continue (dev)' }));
    expect(onSuccess).toHaveBeenCalledOnce();
    expect(atSuccess).toMatchObject({ clerkUserId: 'dev-user', userName: 'Dev User', userImageUrl: '' });
  });
});

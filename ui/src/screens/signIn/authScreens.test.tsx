import { cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { currentPath, renderRoute } from '../../testing/renderRoute';
import { useAuthStore } from '../../state';

// The sign-in and sign-up routes in a plain browser, where "Continue (dev)" stands in for a completed sign-in.

beforeEach(() => {
  localStorage.clear();
  useAuthStore.setState(useAuthStore.getInitialState(), true);
  // The signed-in frame asks the local service and the internet probe; neither answers here.
  vi.stubGlobal(
    'fetch',
    vi.fn(() => Promise.reject(new TypeError('Failed to fetch'))),
  );
});

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('sign-in and sign-up routes', () => {
  it.each([
    ['/login', false, '/setup'],
    ['/login', true, '/command'],
    ['/signup', false, '/setup'],
    // /signup always hands over to the wizard, whose guard sends a set-up user on to work.
    ['/signup', true, '/command'],
  ])('a signed-in user on %s with setup complete %s ends on %s', async (path, setupComplete, target) => {
    useAuthStore.setState({ clerkUserId: 'user_2abc', setupComplete });
    renderRoute(path);
    await waitFor(() => expect(currentPath()).toBe(target));
  });

  it.each([
    ['/login', false, '/setup'],
    ['/login', true, '/command'],
    ['/signup', true, '/command'],
  ])('a sign-in on %s with setup complete %s ends on %s', async (path, setupComplete, target) => {
    useAuthStore.setState({ setupComplete });
    renderRoute(path);
    fireEvent.click(await screen.findByRole('button', { name: 'Continue (dev)' }));
    await waitFor(() => expect(currentPath()).toBe(target));
    expect(useAuthStore.getState().clerkUserId).toBe('dev-user');
  });

  it('links the two screens to each other', async () => {
    renderRoute('/login');
    expect(screen.getByText('Sign in to your Quenlor Vyre account.')).toBeTruthy();
    fireEvent.click(await screen.findByRole('link', { name: 'Create account' }));
    await screen.findByRole('heading', { name: 'Create your account' });
    expect(currentPath()).toBe('/signup');
    expect(screen.getByRole('button', { name: 'Sign up in browser' })).toBeTruthy();
    fireEvent.click(screen.getByRole('link', { name: 'Sign in' }));
    await screen.findByRole('heading', { name: 'Welcome back' });
    expect(currentPath()).toBe('/login');
  });
});

import { act, cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { currentPath, renderRoute } from '../../testing/renderRoute';
import { useAuthStore } from '../../state';
import { renderSetup, setInternet } from '../../testing/setupTestShell';

// The wizard in a plain browser page, where no shell command can be sent, and the guard in front of it.

beforeEach(() => {
  localStorage.clear();
  useAuthStore.setState(useAuthStore.getInitialState(), true);
  setInternet(true);
});

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const signIn = () => useAuthStore.setState({ clerkUserId: 'user_1' });
const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;
const dots = () => [...document.querySelectorAll('[data-step-dot]')].map((dot) => dot.getAttribute('data-step-dot'));

describe('guard', () => {
  it.each([
    ['a signed-out user goes to sign in', {}, '/login'],
    ['a user with setup complete goes to work', { clerkUserId: 'user_1', setupComplete: true }, '/command'],
  ])('%s', async (_case, auth, target) => {
    useAuthStore.setState(auth);
    renderSetup();
    await waitFor(() => expect(currentPath()).toBe(target));
    expect(screen.queryByText('Welcome to Quenlor Vyre')).toBeNull();
  });

  it('follows the store while the wizard is shown', async () => {
    signIn();
    renderSetup();
    await screen.findByText('Welcome to Quenlor Vyre');
    act(() => useAuthStore.getState().signOut());
    await waitFor(() => expect(currentPath()).toBe('/login'));
  });
});

describe('outside the desktop shell', () => {
  it('walks welcome, a running service and the development identity into the command centre', async () => {
    signIn();
    renderRoute('/setup');
    await screen.findByText('Welcome to Quenlor Vyre');
    expect(
      screen.getByText(
        'Quenlor Vyre orchestrates AI coding agents across your projects. It manages handoffs between Claude, Codex, Gemini, and Copilot — so they work together instead of in silos.',
      ),
    ).toBeTruthy();
    expect(screen.getByText('Online')).toBeTruthy();
    expect(screen.getByText('Step 1 of 3')).toBeTruthy();
    expect(dots()).toEqual(['current', 'todo', 'todo']);

    fireEvent.click(button('Get Started'));
    expect(screen.getByText('Service is running')).toBeTruthy();
    expect(screen.queryByText('Checking if API is running...')).toBeNull();
    expect(screen.getByText('Step 2 of 3')).toBeTruthy();
    expect(dots()).toEqual(['done', 'current', 'todo']);

    fireEvent.click(button('Back'));
    expect(screen.getByText('Step 1 of 3')).toBeTruthy();
    fireEvent.click(button('Get Started'));
    fireEvent.click(button('Continue'));
    expect(screen.getByText("You're all set!")).toBeTruthy();
    expect(screen.getByText('Step 3 of 3')).toBeTruthy();
    await screen.findByRole('button', { name: 'Open Quenlor Vyre' });
    expect(screen.getByText('Identity').nextElementSibling?.textContent).toBe('dev01');
    expect(screen.getByText('Skills').nextElementSibling?.textContent).toBe('Installed for detected providers');
    expect(useAuthStore.getState()).toMatchObject({ slug: 'dev01', version: '0.1.0' });

    fireEvent.click(button('Open Quenlor Vyre'));
    await waitFor(() => expect(currentPath()).toBe('/command'));
    expect(useAuthStore.getState().setupComplete).toBe(true);
  });
});

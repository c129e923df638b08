import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { screensAt } from '../app/screenTable';
import { AUTH_DEFAULTS, useAuthStore, useUIStore } from '../state';
import { ErrorBoundary } from './ErrorBoundary';
import { initials } from './initials';
import { isActivePath } from './isActivePath';
import { currentPath, renderRoute } from '../testing/renderRoute';

// The frame against a stubbed network edge: the local service's health and the internet probe.

let health: () => Promise<Response>;
const healthy = (identity: string) => () =>
  Promise.resolve(Response.json({ status: 'ok', version: '1.0.0', identity }));
const down = () => Promise.reject(new TypeError('Failed to fetch'));

beforeEach(() => {
  localStorage.clear();
  useAuthStore.setState(useAuthStore.getInitialState(), true);
  useUIStore.setState(useUIStore.getInitialState(), true);
  health = down;
  vi.stubGlobal(
    'fetch',
    vi.fn((url: string) =>
      url.endsWith('/api/health') ? health() : Promise.resolve(new Response(null, { status: 200 })),
    ),
  );
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const signIn = (fields: Partial<typeof AUTH_DEFAULTS> = {}) =>
  useAuthStore.setState({ clerkUserId: 'user_2abcdefghijklmnopq', userName: 'Ada Lovelace', ...fields });
/** A path, and the entries the rail and the settings navigation mark as current there. */
type Marked = [path: string, rail: string[], settings: string[]];
const markedEntries = (navigation: string) =>
  [...screen.getByRole('navigation', { name: navigation }).querySelectorAll('[aria-current=page]')].map(
    (item) => item.getAttribute('aria-label') ?? item.textContent,
  );

describe('root route', () => {
  it.each([
    ['a signed-out user goes to sign in', null, healthy('ab12cd34'), '/login'],
    ['a signed-in user with setup done goes to work', { setupComplete: true }, down, '/command'],
    ['a signed-in user whose local service has an identity goes to work', {}, healthy('ab12cd34'), '/command'],
    ['a signed-in user with no service and no setup goes to setup', {}, down, '/setup'],
    ['a service without identity does not count as set up', {}, healthy(''), '/setup'],
  ])('%s', async (_case, auth, answer, target) => {
    if (auth) signIn(auth);
    health = answer;
    renderRoute('/');
    await waitFor(() => expect(currentPath()).toBe(target));
  });

  it('marks setup complete when the local service reports an identity', async () => {
    signIn();
    health = healthy('ab12cd34');
    renderRoute('/');
    await waitFor(() => expect(currentPath()).toBe('/command'));
    expect(useAuthStore.getState().setupComplete).toBe(true);
  });

  it('does not wait for ever on a local service that never answers', async () => {
    vi.useFakeTimers();
    signIn();
    health = () => new Promise<Response>(() => {});
    vi.stubGlobal(
      'fetch',
      vi.fn((url: string, init?: RequestInit) =>
        url.endsWith('/api/health')
          ? new Promise<Response>((_resolve, reject) =>
              init?.signal?.addEventListener('abort', () => reject(new Error('aborted'))),
            )
          : Promise.resolve(new Response(null)),
      ),
    );
    renderRoute('/');
    await act(() => vi.advanceTimersByTimeAsync(4900));
    expect(currentPath()).toBe('/');
    await act(() => vi.advanceTimersByTimeAsync(200));
    expect(currentPath()).toBe('/setup');
  });
});

describe('signed-in frame', () => {
  it('sends a signed-out user from a frame route to sign in without drawing the frame', async () => {
    renderRoute('/command');
    await waitFor(() => expect(currentPath()).toBe('/login'));
    expect(screen.queryByRole('navigation', { name: 'Main' })).toBeNull();
    expect(screen.getByRole('heading', { name: 'Welcome back' })).toBeTruthy();
  });

  it.each([
    ['/settings', '/settings/appearance', 'Appearance'],
    ['/settings/debug', '/settings/debug', 'Debug & Logs'],
    ['/orchestrator', '/orchestrator', 'Orchestrator'],
  ])('%s shows %s', async (path, target, title) => {
    signIn();
    renderRoute(path);
    await waitFor(() => expect(currentPath()).toBe(target));
    // Work screens load when first shown.
    expect(await screen.findByRole('heading', { name: title })).toBeTruthy();
  });

  it.each([
    ...screensAt('rail').map((entry): Marked => [entry.path, [entry.title], []]),
    ...screensAt('settings').map((entry): Marked => [entry.path, ['Settings'], [entry.title]]),
  ])('on %s the rail marks %j and the settings navigation %j, nothing else', async (path, rail, settings) => {
    signIn();
    renderRoute(path);
    await waitFor(() => expect(markedEntries('Main')).toEqual(rail));
    if (settings.length > 0) expect(markedEntries('Settings')).toEqual(settings);
    else expect(screen.queryByRole('navigation', { name: 'Settings' })).toBeNull();
  });

  it('toggles the theme from the rail', async () => {
    signIn();
    renderRoute('/command');
    fireEvent.click(await screen.findByRole('button', { name: 'Light mode' }));
    expect(useUIStore.getState().theme).toBe('light');
    expect(screen.getByRole('button', { name: 'Dark mode' }).querySelector('[data-icon=moon]')).toBeTruthy();
  });

  it('collapses the settings navigation, and a link from the collapsed column expands it again', async () => {
    signIn();
    renderRoute('/settings/appearance');
    fireEvent.click(await screen.findByRole('button', { name: 'Collapse settings' }));
    expect(useUIStore.getState().settingsCollapsed).toBe(true);
    fireEvent.click(screen.getByRole('link', { name: 'Debug & Logs' }));
    await waitFor(() => expect(currentPath()).toBe('/settings/debug'));
    expect(useUIStore.getState().settingsCollapsed).toBe(false);
  });
});

describe('account menu', () => {
  it('shows the user and signs out to the sign-in page, keeping the installation', async () => {
    signIn({ setupComplete: true });
    renderRoute('/command');
    const avatar = await screen.findByRole('button', { name: /^Account/ });
    expect(avatar.textContent).toBe('AL');
    fireEvent.click(avatar);
    expect(screen.getByText('user_2abcdefghij...')).toBeTruthy();
    fireEvent.click(screen.getByRole('menuitem', { name: 'Sign out' }));
    await waitFor(() => expect(currentPath()).toBe('/login'));
    expect(useAuthStore.getState()).toMatchObject({ clerkUserId: '', userName: '', setupComplete: true });
  });

  it('goes to the appearance settings, and closes on a click outside', async () => {
    signIn();
    renderRoute('/command');
    fireEvent.click(await screen.findByRole('button', { name: /^Account/ }));
    fireEvent.mouseDown(document.body);
    expect(screen.queryByRole('menu')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: /^Account/ }));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Settings' }));
    await waitFor(() => expect(currentPath()).toBe('/settings/appearance'));
    expect(screen.queryByRole('menu')).toBeNull();
  });

  it.each([
    ['Ada King Lovelace', 'AK'],
    ['ada', 'A'],
    ['  émile   zola ', 'ÉZ'],
    ['', 'Qv'],
  ])('initials of "%s" are %s', (name, expected) => {
    expect(initials(name)).toBe(expected);
  });
});

describe('active rule', () => {
  it.each([
    ['/command', '/command', true],
    ['/command/x', '/command', true],
    ['/commander', '/command', false],
    ['/settings/debug', '/settings', true],
    ['/', '/command', false],
  ])('%s under %s: %s', (path, route, active) => {
    expect(isActivePath(path, route)).toBe(active);
  });
});

describe('connectivity', () => {
  it('follows the probe, falls back to the browser flag, and follows online and offline events at once', async () => {
    vi.useFakeTimers();
    let probeAnswers = true;
    const onLine = vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(false);
    const probes = vi.fn<(url: string) => Promise<Response>>(() =>
      probeAnswers ? Promise.resolve(new Response(null)) : Promise.reject(new TypeError('offline')),
    );
    vi.stubGlobal('fetch', probes);
    signIn();
    renderRoute('/command');
    await act(() => vi.advanceTimersByTimeAsync(0));
    const indicator = screen.getByTestId('connectivity');
    expect(indicator.textContent).toBe('Online');
    expect(probes).toHaveBeenCalledWith(
      expect.stringMatching(/\/api\/v1\/models$/),
      expect.objectContaining({ method: 'HEAD', mode: 'no-cors' }),
    );
    probeAnswers = false;
    await act(() => vi.advanceTimersByTimeAsync(30000));
    expect(indicator.textContent).toBe('Offline');
    act(() => void window.dispatchEvent(new Event('online')));
    expect(indicator.textContent).toBe('Online');
    act(() => void window.dispatchEvent(new Event('offline')));
    expect(indicator.textContent).toBe('Offline');
    onLine.mockReturnValue(true);
    await act(() => vi.advanceTimersByTimeAsync(30000));
    expect(indicator.textContent).toBe('Online');
    // The screen under the frame polls the API service too; only the connectivity probes count here.
    expect(probes.mock.calls.filter(([url]) => String(url).endsWith('/api/v1/models'))).toHaveLength(3);
  });
});

describe('missing and broken pages', () => {
  it('shows the 404 texts and title on an unknown route', () => {
    renderRoute('/nope');
    expect(screen.getByRole('heading', { name: '404' })).toBeTruthy();
    expect(screen.getByText('This page could not be found.')).toBeTruthy();
    expect(document.title).toBe('404: This page could not be found.');
  });

  it('draws the error screen when a page throws, and draws the page again on "Try again"', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    let broken = true;
    function Fragile() {
      if (broken) throw new Error('graph layout exploded');
      return <p>fine now</p>;
    }
    render(
      <ErrorBoundary>
        <Fragile />
      </ErrorBoundary>,
    );
    expect(screen.getByText('Something went wrong')).toBeTruthy();
    expect(screen.getByText('graph layout exploded')).toBeTruthy();
    broken = false;
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(screen.getByText('fine now')).toBeTruthy();
  });
});

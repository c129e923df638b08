import { cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

// The wizard inside the desktop shell: the shell marks the page before any page script runs.
Object.defineProperty(window, 'vyreDesktopShell', { value: true });
const { fakeShell, heldAnswer, renderSetup, setInternet } = await import('../../testing/setupTestShell');
const { currentPath } = await import('../../testing/renderRoute');
const { useAuthStore } = await import('../../state');
type ShellAnswer = import('../../testing/setupTestShell').ShellAnswer;

const ok: ShellAnswer = { value: { status: 'ok' } };
const refused: ShellAnswer = { error: 'Connection refused' };

let shell: ReturnType<typeof fakeShell>;
/** Starts the shell stand-in; each command takes its next scripted answer, or the last one when only one is left. */
function shellAnswering(script: Record<string, (ShellAnswer | Promise<ShellAnswer>)[]>) {
  shell = fakeShell((command) => {
    const answers = script[command] ?? [];
    const next = answers.length > 1 ? answers.shift() : answers[0];
    return next ?? { error: `unexpected ${command}` };
  });
  return shell;
}

beforeEach(() => {
  localStorage.clear();
  useAuthStore.setState({ ...useAuthStore.getInitialState(), clerkUserId: 'user_1' }, true);
  setInternet(true);
});

afterEach(() => {
  cleanup();
  shell?.stop();
  vi.unstubAllGlobals();
});

const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;
const installLog = () => screen.queryByRole('log')?.textContent;
/** Whether "Continue" matches the rule that fades it. */
const continueFaded = () => button('Continue').matches('.setup-continue:disabled');

async function openServiceStep() {
  renderSetup();
  fireEvent.click(await screen.findByRole('button', { name: 'Get Started' }));
  expect(screen.getByText('Setting up the background service on this machine.')).toBeTruthy();
}

describe('service step', () => {
  it('finds a running service: Continue is enabled and no install is offered', async () => {
    shellAnswering({ check_service_health: [ok] });
    await openServiceStep();
    expect(screen.getByText('Checking if API is running...')).toBeTruthy();
    expect(button('Continue').disabled).toBe(true);
    await screen.findByText('Service is running');
    expect(
      screen.getByText(
        'Background Service is active on this machine. Agents will keep running even when the app is closed.',
      ),
    ).toBeTruthy();
    expect(button('Continue').disabled).toBe(false);
    expect(continueFaded()).toBe(false);
    expect(screen.queryByRole('button', { name: 'Install & Start Service' })).toBeNull();
    expect(shell.commands()).toEqual(['check_service_health']);
  });

  it('installs a missing service, shows the output while checking it, and ends running', async () => {
    const install = heldAnswer();
    const healthAfter = heldAnswer();
    shellAnswering({ check_service_health: [refused, healthAfter.promise], install_service_local: [install.promise] });
    await openServiceStep();
    await screen.findByText(/^Background Service is not running on this machine\. It needs to be installed/);
    expect(continueFaded()).toBe(true);

    fireEvent.click(button('Install & Start Service'));
    await screen.findByText('Installing service on this machine...');
    expect(screen.getByRole('progressbar')).toBeTruthy();
    expect(installLog()).toBeUndefined();

    install.release({ value: '== unit written ==\n== service started ==' });
    await waitFor(() => expect(installLog()).toBe('== unit written ==\n== service started =='));
    expect(screen.getByText('Installing service on this machine...')).toBeTruthy();
    expect(button('Continue').disabled).toBe(true);

    healthAfter.release(ok);
    await screen.findByText('Service is running');
    expect(button('Continue').disabled).toBe(false);
    expect(shell.seen).toEqual([
      { command: 'check_service_health', args: {} },
      { command: 'install_service_local', args: { appRoot: '~/.quenlorvyre' } },
      { command: 'check_service_health', args: {} },
    ]);
  });

  it('ends in error when the installed service still does not answer, keeping the output', async () => {
    shellAnswering({ check_service_health: [refused], install_service_local: [{ value: 'step 1\nstep 2' }] });
    await openServiceStep();
    fireEvent.click(await screen.findByRole('button', { name: 'Install & Start Service' }));
    await screen.findByText('Service installation failed.');
    expect(installLog()).toBe('step 1\nstep 2\nHealth check failed after install.');
    expect(button('Continue').disabled).toBe(true);
    expect(button('Retry')).toBeTruthy();
  });

  it('shows the installer error, and Retry clears it and installs again', async () => {
    const secondInstall = heldAnswer();
    shellAnswering({
      check_service_health: [refused, ok],
      install_service_local: [{ error: 'systemctl: Permission denied' }, secondInstall.promise],
    });
    await openServiceStep();
    fireEvent.click(await screen.findByRole('button', { name: 'Install & Start Service' }));
    await screen.findByText('Service installation failed.');
    expect(installLog()).toBe('systemctl: Permission denied');

    fireEvent.click(button('Retry'));
    await screen.findByText('Installing service on this machine...');
    expect(installLog()).toBeUndefined();
    secondInstall.release({ value: 'done' });
    await screen.findByText('Service is running');
    expect(shell.commands()).toEqual([
      'check_service_health',
      'install_service_local',
      'install_service_local',
      'check_service_health',
    ]);
  });
});

describe('ready step', () => {
  it.each([
    [
      'stores the generated identity',
      { value: { slug: 'k7x2m9qa', installed_at: '2026-01-02T03:04:05Z', version: '1.4.2' } },
      'k7x2m9qa',
      '1.4.2',
    ],
    [
      'keeps the stored identity when generation fails, without a word',
      { error: 'identity file unwritable' },
      'old01',
      '0.9.0',
    ],
  ])('%s, then opens the command centre', async (_case, identityAnswer, slug, version) => {
    useAuthStore.setState({ slug: 'old01', version: '0.9.0' });
    const identity = heldAnswer();
    shellAnswering({ check_service_health: [ok], generate_identity: [identity.promise] });
    await openServiceStep();
    await screen.findByText('Service is running');
    fireEvent.click(button('Continue'));

    expect(screen.getByText('Setting up your account...')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Open Quenlor Vyre' })).toBeNull();
    identity.release(identityAnswer as ShellAnswer);
    await screen.findByRole('button', { name: 'Open Quenlor Vyre' });
    expect(useAuthStore.getState()).toMatchObject({ slug, version });
    expect(screen.getByText('Identity').nextElementSibling?.textContent).toBe(slug);
    expect(screen.queryByText('identity file unwritable')).toBeNull();

    fireEvent.click(button('Open Quenlor Vyre'));
    await waitFor(() => expect(currentPath()).toBe('/command'));
    expect(useAuthStore.getState().setupComplete).toBe(true);
  });

  it('keeps only the identity asked for by the current showing of the step', async () => {
    const beforeOffline = heldAnswer();
    const afterOffline = heldAnswer();
    shellAnswering({ check_service_health: [ok], generate_identity: [beforeOffline.promise, afterOffline.promise] });
    await openServiceStep();
    await screen.findByText('Service is running');
    fireEvent.click(button('Continue'));
    setInternet(false);
    await screen.findByText('No internet connection');
    setInternet(true);
    await screen.findByText('Setting up your account...');
    await waitFor(() =>
      expect(shell.commands()).toEqual(['check_service_health', 'generate_identity', 'generate_identity']),
    );

    afterOffline.release({ value: { slug: 'current', installed_at: '', version: '2.0.0' } });
    await screen.findByRole('button', { name: 'Open Quenlor Vyre' });
    beforeOffline.release({ value: { slug: 'stale', installed_at: '', version: '1.0.0' } });
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(useAuthStore.getState()).toMatchObject({ slug: 'current', version: '2.0.0' });
  });
});

describe('offline', () => {
  it('replaces the wizard by the offline card, sends nothing, and checks the service anew when back online', async () => {
    const never = new Promise<ShellAnswer>(() => {});
    shellAnswering({ check_service_health: [never, refused] });
    await openServiceStep();

    setInternet(false);
    await screen.findByText('No internet connection');
    expect(
      screen.getByText(
        'Quenlor Vyre requires an internet connection for authentication, AI providers, and OpenRouter. Please connect and try again.',
      ),
    ).toBeTruthy();
    expect(screen.getByText('Checking connectivity...')).toBeTruthy();
    expect(screen.queryByText('Background Service')).toBeNull();
    expect(screen.queryByText('Online')).toBeNull();
    expect(shell.commands()).toEqual(['check_service_health']);

    setInternet(true);
    await screen.findByText('Background Service');
    expect(screen.getByText('Step 2 of 3')).toBeTruthy();
    expect(screen.getByText('Checking if API is running...')).toBeTruthy();
    await screen.findByRole('button', { name: 'Install & Start Service' });
    expect(shell.commands()).toEqual(['check_service_health', 'check_service_health']);
  });
});

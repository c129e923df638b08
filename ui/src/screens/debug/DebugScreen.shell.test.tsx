import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';

// The debug screen inside the desktop shell, with the shell's answers canned.
Object.defineProperty(window, 'vyreDesktopShell', { value: true });
const { fakeShell } = await import('../../native/fakeShell');
const { DebugScreen } = await import('./DebugScreen');
type ShellAnswer = import('../../native/fakeShell').ShellAnswer;

let shell: ReturnType<typeof fakeShell> | undefined;

afterEach(() => {
  cleanup();
  shell?.stop();
});

const json = (value: unknown): ShellAnswer => ({ json: JSON.stringify(value) });

const RENDERING = {
  in_use: { path: 'cpu', reason: 'CPU painting, no compositing: no hardware GL (llvmpipe)' },
  setting: 'auto',
};

function shellWith(mode: object, identity: ShellAnswer, install: ShellAnswer, saveRendering: ShellAnswer = json(null)) {
  shell = fakeShell((command) => {
    if (command === 'get_mode') return json(mode);
    if (command === 'get_rendering') return json(RENDERING);
    if (command === 'set_rendering') return saveRendering;
    if (command === 'get_app_version') return json('1.4.0');
    if (command === 'get_identity') return identity;
    if (command.startsWith('install_service_')) return install;
    return { error: `unexpected ${command}` };
  });
  return shell;
}

describe('redeploy', () => {
  it('goes to the remote host, reports a failing installer in red, and keeps the result when the screen comes back', async () => {
    const seen = shellWith(
      { mode: 'remote', api_url: 'http://devbox:8420', web_url: '', ssh_host: 'devbox' },
      json({ slug: 'quenlorvyre', installed_at: '2026-03-01', version: '1' }),
      { error: 'install.sh exited with status 3' },
    ).seen;
    const { unmount } = render(<DebugScreen />);
    await screen.findByText('Sync + restart on devbox');
    expect(screen.getByText('Remote (devbox)')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Sync Code & Restart Service' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Failed — view log' }));
    expect(seen.find(({ command }) => command.startsWith('install_service_'))).toEqual({
      command: 'install_service_remote',
      args: { sshHost: 'devbox', appRoot: '~/.quenlorvyre' },
    });
    const dialog = screen.getByRole('dialog', { name: 'Deploy Failed' });
    expect(
      within(dialog).getByText('ERROR: install.sh exited with status 3', {
        normalizer: (text) => text.replace(/\s+/g, ' '),
      }),
    ).toBeTruthy();

    unmount();
    render(<DebugScreen />);
    expect(await screen.findByRole('button', { name: 'Failed — view log' })).toBeTruthy();
  });

  it('cannot be pressed before the connection mode has told where the service runs', async () => {
    let tellMode: (answer: ShellAnswer) => void = () => {};
    const modeAnswer = new Promise<ShellAnswer>((resolve) => (tellMode = resolve));
    shell = fakeShell((command) => {
      if (command === 'get_mode') return modeAnswer;
      if (command === 'get_identity') return json({ slug: 'quenlorvyre', installed_at: '2026-03-01', version: '1' });
      if (command.startsWith('install_service_')) return json('installed');
      return { error: `unexpected ${command}` };
    });
    render(<DebugScreen />);
    const button = screen.getByRole<HTMLButtonElement>('button', { name: 'Sync Code & Restart Service' });
    expect(button.disabled).toBe(true);
    fireEvent.click(button);

    tellMode(json({ mode: 'remote', api_url: 'http://devbox:8420', web_url: '', ssh_host: 'devbox' }));
    await screen.findByText('Sync + restart on devbox');
    expect(shell.seen.some(({ command }) => command.startsWith('install_service_'))).toBe(false);
    expect(button.disabled).toBe(false);
    fireEvent.click(button);
    await screen.findByRole('button', { name: 'Success — view log' });
    expect(shell.seen.filter(({ command }) => command.startsWith('install_service_')).map((s) => s.command)).toEqual([
      'install_service_remote',
    ]);
  });

  it('installs on this machine under ~/.vyre when there is no identity', async () => {
    const seen = shellWith(
      { mode: 'local', api_url: 'http://localhost:8420', web_url: '', ssh_host: '' },
      { error: 'no identity yet' },
      json('installed'),
    ).seen;
    render(<DebugScreen />);
    await screen.findByText('(none)');
    expect(screen.queryByText('Identity Slug')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Sync Code & Restart Service' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Success — view log' }));
    expect(screen.getByRole('dialog', { name: 'Deploy Succeeded' })).toBeTruthy();
    expect(seen.find(({ command }) => command.startsWith('install_service_'))).toEqual({
      command: 'install_service_local',
      args: { appRoot: '~/.vyre' },
    });
  });
});

describe('rendering', () => {
  const LOCAL = { mode: 'local', api_url: 'http://localhost:8420', web_url: '', ssh_host: '' };

  it('shows the path in use and saves a new one for the next start', async () => {
    const seen = shellWith(LOCAL, { error: 'no identity yet' }, json('installed')).seen;
    render(<DebugScreen />);
    expect(await screen.findByText('CPU painting, no compositing: no hardware GL (llvmpipe)')).toBeTruthy();
    const select = screen.getByRole<HTMLSelectElement>('combobox', { name: 'Rendering path' });
    expect(select.value).toBe('auto');
    fireEvent.change(select, { target: { value: 'cpu-threads' } });
    expect(await screen.findByText('Saved: the window draws this way from the next start.')).toBeTruthy();
    expect(seen.filter(({ command }) => command === 'set_rendering')).toEqual([
      { command: 'set_rendering', args: { rendering: 'cpu-threads' } },
    ]);
    expect(select.value).toBe('cpu-threads');
  });

  it('says so when the setting cannot be saved', async () => {
    shellWith(LOCAL, { error: 'no identity yet' }, json('installed'), { error: 'Permission denied' });
    render(<DebugScreen />);
    await screen.findByText('CPU painting, no compositing: no hardware GL (llvmpipe)');
    const select = screen.getByRole<HTMLSelectElement>('combobox', { name: 'Rendering path' });
    fireEvent.change(select, { target: { value: 'gpu' } });
    expect(await screen.findByText('ERROR: Permission denied')).toBeTruthy();
  });
});

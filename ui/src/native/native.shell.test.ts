import { afterEach, describe, expect, it } from 'vitest';
import { fakeShell, type BridgeRequest } from './fakeShell';

// The shell marks its own page before any page script runs; the wrapper reads the mark when it loads.
Object.defineProperty(window, 'vyreDesktopShell', { value: true });
const native = await import('./index');
const { getMode, installServiceLocal, installServiceRemote, isDesktopShell, openFolderDialog, setMode } = native;

let stop = () => {};
afterEach(() => stop());

describe('inside the desktop shell', () => {
  it('sends named commands with camel-case keys and returns the parsed answer', async () => {
    const shell = fakeShell((command) =>
      command === 'get_mode'
        ? { json: '{"mode":"remote","api_url":"http://h:8420","web_url":"http://h:3000","ssh_host":"box"}' }
        : { json: 'null' },
    );
    stop = shell.stop;
    expect(isDesktopShell).toBe(true);
    await expect(getMode()).resolves.toEqual({
      mode: 'remote',
      api_url: 'http://h:8420',
      web_url: 'http://h:3000',
      ssh_host: 'box',
    });
    await expect(setMode('remote', undefined, 'box')).resolves.toBeNull();
    expect(shell.seen).toEqual([
      { command: 'get_mode', args: {} },
      { command: 'set_mode', args: { mode: 'remote', url: null, sshHost: 'box' } },
    ]);
  });

  it("sends the installers' positional arguments under their keys", async () => {
    const shell = fakeShell(() => ({ json: '"=== done ==="' }));
    stop = shell.stop;
    await expect(installServiceRemote('box', '~/.quenlorvyre')).resolves.toBe('=== done ===');
    await expect(installServiceLocal('~/.quenlorvyre')).resolves.toBe('=== done ===');
    expect(shell.seen).toEqual([
      { command: 'install_service_remote', args: { sshHost: 'box', appRoot: '~/.quenlorvyre' } },
      { command: 'install_service_local', args: { appRoot: '~/.quenlorvyre' } },
    ]);
  });

  it('rejects with the shell error text unchanged, and keeps overlapping replies apart', async () => {
    const shell = fakeShell((command) =>
      command === 'set_mode' ? { error: 'Permission denied' } : { json: '"/home/u/project"' },
    );
    stop = shell.stop;
    const [failed, folder] = await Promise.allSettled([setMode('local'), openFolderDialog()]);
    expect(failed).toEqual({ status: 'rejected', reason: new Error('Permission denied') });
    expect(folder).toEqual({ status: 'fulfilled', value: '/home/u/project' });
  });

  it('ignores replies that come from another window', async () => {
    const iframe = document.createElement('iframe');
    document.body.append(iframe);
    const forged = (event: MessageEvent) => {
      const data = event.data as BridgeRequest;
      if (data?.type !== 'vyre-bridge-request') return;
      const reply = { type: 'vyre-bridge-reply', id: data.id, ok: true, json: '"/forged"' };
      window.dispatchEvent(new MessageEvent('message', { data: reply, source: iframe.contentWindow }));
    };
    window.addEventListener('message', forged);
    const shell = fakeShell(() => ({ json: '"/real"' }));
    stop = () => {
      shell.stop();
      window.removeEventListener('message', forged);
      iframe.remove();
    };
    await expect(openFolderDialog()).resolves.toBe('/real');
  });

  it('gives null when the folder picker is cancelled or fails', async () => {
    let next: { json?: string; error?: string } = { json: 'null' };
    stop = fakeShell(() => next).stop;
    await expect(openFolderDialog()).resolves.toBeNull();
    next = { error: 'no dialog' };
    await expect(openFolderDialog()).resolves.toBeNull();
  });

  // The native side decodes arguments by these exact keys, and positional wrappers must put each value under
  // the key of its position.
  it.each([
    ['generate_ssh_key', { email: 'me@example.org' }, () => native.generateSshKey('me@example.org')],
    ['test_ssh', { host: 'web' }, () => native.testSsh('web')],
    ['detect_remote_deps', { host: 'web' }, () => native.detectRemoteDeps('web')],
    ['install_dep', { package: 'tmux' }, () => native.installDep('tmux')],
    ['inventory_remove_location', { id: 'local' }, () => native.inventoryRemoveLocation('local')],
    [
      'inventory_set_update_status',
      { id: 'local', status: 'updating', lastUpdated: null },
      () => native.inventorySetUpdateStatus('local', 'updating'),
    ],
    [
      'inventory_set_update_status',
      { id: 'web', status: 'done', lastUpdated: '2026-01-02T03:04:05Z' },
      () => native.inventorySetUpdateStatus('web', 'done', '2026-01-02T03:04:05Z'),
    ],
    ['open_tunnel', { sshHost: 'web', remotePort: 8420 }, () => native.openTunnel('web', 8420)],
    ['close_tunnel', { sshHost: 'web', remotePort: 7681 }, () => native.closeTunnel('web', 7681)],
    ['list_tunnels', {}, () => native.listTunnels()],
    [
      'install_service_remote',
      { sshHost: 'web', appRoot: '~/.quenlorvyre', loopbackOnly: true },
      () => native.installServiceRemote('web', '~/.quenlorvyre', true),
    ],
    [
      'set_mode',
      { mode: 'remote', url: 'http://web:8420', sshHost: 'web', throughSsh: true },
      () => native.setMode('remote', 'http://web:8420', 'web', true),
    ],
    ['read_ssh_config', {}, () => native.readSshConfig()],
    ['detect_dependencies', {}, () => native.detectDependencies()],
  ] as const)('sends %s with the keys of the native table', async (command, args, call) => {
    const shell = fakeShell(() => ({ json: 'null' }));
    stop = shell.stop;
    await call();
    expect(shell.seen).toEqual([{ command, args }]);
  });
});

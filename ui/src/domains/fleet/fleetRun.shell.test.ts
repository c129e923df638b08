import { describe, expect, it } from 'vitest';
import { fakeShell } from '../../native/fakeShell';
import type { ServerEntry } from '../../state';

Object.defineProperty(window, 'vyreDesktopShell', { value: true });
const { runFleetUpdate } = await import('./fleetRun');

const server = (id: string, is_local = false): ServerEntry => ({
  id,
  name: id,
  url: `http://${id}:8420`,
  ssh_host: is_local ? '' : `${id}.lan`,
  is_local,
  status: 'unknown',
});

describe('a fleet run inside the desktop shell', () => {
  it('installs each target in turn under the identity folder, records each in the inventory, and goes on after a failure', async () => {
    const shell = fakeShell((command, args) => {
      if (command === 'get_identity') return { json: '{"slug":"k3x9ab12","installed_at":"","version":"0.1.0"}' };
      if (command === 'install_service_remote' && (args as { sshHost: string }).sshHost === 'a.lan') {
        return { error: 'A host cannot begin with "-"' };
      }
      if (command.startsWith('install_service')) return { json: '"installed\\nhealthy"' };
      return { json: 'null' };
    });
    const progress: string[] = [];
    const runs = await runFleetUpdate([server('local', true), server('a'), server('b')], (id, run) =>
      progress.push(`${id}:${run.status}`),
    );
    shell.stop();

    expect(runs).toEqual([
      { status: 'done', log: 'installed\nhealthy' },
      { status: 'failed', log: 'A host cannot begin with "-"' },
      { status: 'done', log: 'installed\nhealthy' },
    ]);
    expect(progress).toEqual([
      'local:pending',
      'a:pending',
      'b:pending',
      'local:installing',
      'local:done',
      'a:installing',
      'a:failed',
      'b:installing',
      'b:done',
    ]);
    const calls = shell.seen.map(({ command, args }) => {
      const { lastUpdated, ...rest } = args as { lastUpdated?: string };
      return [command, rest, typeof lastUpdated === 'string' ? 'now' : lastUpdated];
    });
    expect(calls).toEqual([
      ['get_identity', {}, undefined],
      ['inventory_set_update_status', { id: 'local', status: 'updating' }, null],
      ['install_service_local', { appRoot: '~/.k3x9ab12' }, undefined],
      ['inventory_set_update_status', { id: 'local', status: 'done' }, 'now'],
      ['inventory_set_update_status', { id: 'a', status: 'updating' }, null],
      ['install_service_remote', { sshHost: 'a.lan', appRoot: '~/.k3x9ab12' }, undefined],
      ['inventory_set_update_status', { id: 'a', status: 'failed' }, 'now'],
      ['inventory_set_update_status', { id: 'b', status: 'updating' }, null],
      ['install_service_remote', { sshHost: 'b.lan', appRoot: '~/.k3x9ab12' }, undefined],
      ['inventory_set_update_status', { id: 'b', status: 'done' }, 'now'],
    ]);
  });
});

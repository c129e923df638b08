import { describe, expect, it } from 'vitest';
import type { AppMode, Identity, RenderingReport } from '../../native';
import { deployFailed, failureText, healthPassed, logLocations, systemInfo, targetOf } from './debugRules';

const LOCAL: AppMode = {
  mode: 'local',
  api_url: 'http://localhost:8420',
  web_url: 'http://localhost:3000',
  ssh_host: '',
};
const REMOTE: AppMode = {
  mode: 'remote',
  api_url: 'http://devbox:8420',
  web_url: 'http://devbox:3000',
  ssh_host: 'devbox',
};
const DRAWING: RenderingReport = {
  in_use: { path: 'cpu', reason: 'CPU painting, no compositing: no hardware GL (llvmpipe)' },
  setting: 'auto',
};
const NOT_DRAWING: RenderingReport = { in_use: null, setting: 'gpu' };
const IDENTITY: Identity = { slug: 'quenlorvyre', installed_at: '2026-03-01T10:00:00Z', version: '1.0.0' };

describe('system information', () => {
  it.each([
    [
      'everything known',
      LOCAL,
      '1.2.3',
      IDENTITY,
      ['Mode', 'API URL', 'SSH Host', 'Web URL', 'App Version', 'Identity Slug', 'Installed At'],
    ],
    ['no mode: nothing at all', null, '1.2.3', IDENTITY, []],
    ['no version', LOCAL, null, IDENTITY, ['Mode', 'API URL', 'SSH Host', 'Web URL', 'Identity Slug', 'Installed At']],
    ['no identity', LOCAL, '1.2.3', null, ['Mode', 'API URL', 'SSH Host', 'Web URL', 'App Version']],
    ['rendering in use', LOCAL, null, null, ['Mode', 'API URL', 'SSH Host', 'Web URL', 'Rendering'], DRAWING],
    ['rendering outside the window', LOCAL, null, null, ['Mode', 'API URL', 'SSH Host', 'Web URL'], NOT_DRAWING],
    ['rendering without a mode', null, null, null, [], DRAWING],
  ] as [string, AppMode | null, string | null, Identity | null, string[], RenderingReport?][])(
    '%s',
    (_case, mode, version, identity, labels, rendering) => {
      expect(systemInfo(mode, version, identity, rendering).map((pair) => pair.label)).toEqual(labels);
    },
  );

  it('shows the rendering path with its reason', () => {
    expect(systemInfo(LOCAL, null, null, DRAWING).at(-1)).toEqual({
      label: 'Rendering',
      value: 'CPU painting, no compositing: no hardware GL (llvmpipe)',
    });
  });

  it('shows an empty SSH host as "(none)"', () => {
    expect(systemInfo(LOCAL, null, null)[2]).toEqual({ label: 'SSH Host', value: '(none)' });
  });
});

describe('target and log locations', () => {
  it.each([
    {
      name: 'local, with an identity',
      pairs: systemInfo(LOCAL, '1', IDENTITY),
      target: { remote: false, host: '', slug: 'quenlorvyre' },
      logs: [
        { label: 'macOS', command: 'tail -f ~/Library/Logs/quenlorvyre/api-stderr.log' },
        { label: 'Linux', command: 'journalctl --user -u quenlorvyre-api -f' },
      ],
    },
    {
      name: 'remote on devbox',
      pairs: systemInfo(REMOTE, '1', IDENTITY),
      target: { remote: true, host: 'devbox', slug: 'quenlorvyre' },
      logs: [
        { label: 'Remote (devbox)', command: 'ssh devbox "journalctl --user -u quenlorvyre-api --no-pager -n 50"' },
      ],
    },
    {
      name: 'no identity: the slug vyre',
      pairs: systemInfo(LOCAL, '1', null),
      target: { remote: false, host: '', slug: 'vyre' },
      logs: [
        { label: 'macOS', command: 'tail -f ~/Library/Logs/vyre/api-stderr.log' },
        { label: 'Linux', command: 'journalctl --user -u vyre-api -f' },
      ],
    },
    {
      name: 'outside the shell',
      pairs: [],
      target: { remote: false, host: '', slug: 'vyre' },
      logs: expect.any(Array),
    },
  ])('$name', ({ pairs, target, logs }) => {
    expect(targetOf(pairs)).toEqual(target);
    expect(logLocations(targetOf(pairs))).toEqual(logs);
  });
});

describe('result texts', () => {
  it.each([
    ['a text', 'ssh: connect refused', 'ssh: connect refused'],
    ['an Error', new Error('Not in the desktop app'), 'Not in the desktop app'],
    ['a record with a message', { message: 'boom' }, 'boom'],
    ['anything else', 42, 'Failed'],
    ['nothing', null, 'Failed'],
  ])('a failure given as %s', (_case, error, text) => {
    expect(failureText(error)).toBe(text);
  });

  it('indents a health answer by two spaces and puts the installer error on its own line', () => {
    expect(healthPassed({ status: 'ok' })).toBe('OK: {\n  "status": "ok"\n}');
    expect(deployFailed('unit failed')).toBe('ERROR:\nunit failed');
  });
});

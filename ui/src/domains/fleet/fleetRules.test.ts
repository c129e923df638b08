import { describe, expect, it } from 'vitest';
import type { LocationRow } from '../../native';
import type { ServerEntry } from '../../state';
import {
  appRootOf,
  fleetState,
  fleetTargets,
  probedRow,
  releaseNews,
  resultLine,
  targetCountText,
  type FleetState,
} from './fleetRules';

const server = (id: string, is_local = false): ServerEntry => ({
  id,
  name: id,
  url: `http://${id}:8420`,
  ssh_host: is_local ? '' : id,
  is_local,
  status: 'unknown',
});
const row = (health: string, api_version: string): LocationRow => ({
  ...probedRow(server('x'), { online: false }, new Date(0)),
  health,
  api_version,
});

describe('the state of a saved server', () => {
  it.each([
    ['no inventory row', undefined, '0.2.0', 'offline'],
    ['seen offline', row('offline', '0.2.0'), '0.2.0', 'offline'],
    ['online on the target version', row('online', '0.2.0'), '0.2.0', 'up-to-date'],
    ['online on an older version', row('online', '0.1.0'), '0.2.0', 'stale'],
    ['online with its version unknown', row('online', ''), '0.2.0', 'stale'],
    ['online, target unknown outside the app', row('online', ''), '', 'stale'],
  ] as const)('%s: %s', (_, inventory, target, state) => {
    expect(fleetState(inventory, target)).toBe(state);
  });
});

describe('the targets of a run', () => {
  const servers = [server('a'), server('local', true), server('b'), server('c')];
  const states: Record<string, FleetState> = { a: 'stale', local: 'stale', b: 'offline', c: 'up-to-date' };

  it.each([
    ['the stale ones, this machine first', false, ['local', 'a']],
    ['every saved server when forced, this machine first, offline ones too', true, ['local', 'a', 'b', 'c']],
  ])('%s', (_, force, ids) => {
    expect(fleetTargets(servers, states, force).map((target) => target.id)).toEqual(ids);
  });

  it('has none when everything is up to date or offline', () => {
    expect(fleetTargets(servers, { a: 'up-to-date', local: 'up-to-date', b: 'offline', c: 'offline' }, false)).toEqual(
      [],
    );
  });
});

it('writes a probed server into the inventory with its version, or offline and empty', () => {
  const now = new Date('2026-01-02T03:04:05Z');
  expect(probedRow(server('a'), { online: true, version: '0.3.0', identity: 'k3x9' }, now)).toEqual({
    id: 'a',
    name: 'a',
    url: 'http://a:8420',
    ssh_host: 'a',
    is_local: false,
    api_version: '0.3.0',
    health: 'online',
    identity: 'k3x9',
    last_seen: '2026-01-02T03:04:05.000Z',
    last_updated: '',
    update_status: 'idle',
  });
  expect(probedRow(server('a'), { online: false }, now)).toMatchObject({
    api_version: '',
    health: 'offline',
    identity: '',
  });
});

it.each([
  [{ slug: 'ab12cd34', installed_at: '', version: '' }, '~/.ab12cd34'],
  [{ slug: '', installed_at: '', version: '' }, '~/.quenlorvyre'],
  [null, '~/.quenlorvyre'],
])('the app root of %j is %s', (identity, root) => {
  expect(appRootOf(identity)).toBe(root);
});

it.each([
  [[], 'All targeted locations updated.', true],
  [[{ status: 'done', log: '' }], 'All targeted locations updated.', true],
  [
    [
      { status: 'failed', log: 'x' },
      { status: 'done', log: '' },
    ],
    '1 location failed — check SSH access and retry.',
    false,
  ],
  [
    [
      { status: 'failed', log: 'x' },
      { status: 'failed', log: 'y' },
    ],
    '2 locations failed — check SSH access and retry.',
    false,
  ],
] as const)('the result of %j', (runs, text, ok) => {
  expect(resultLine(runs)).toEqual({ ok, text });
});

it.each([
  [0, '0 locations to update'],
  [1, '1 location to update'],
  [2, '2 locations to update'],
])('%i targets', (count, text) => {
  expect(targetCountText(count)).toBe(text);
});

describe('the banner', () => {
  const latest = { api: { version: '0.4.0' }, app: { version: '0.2.0' } };
  it.each([
    ['both newer', '0.1.0', '0.3.0', 'App 0.2.0 available. API 0.4.0 available.'],
    ['only the API newer', '0.2.0', '0.3.0', 'API 0.4.0 available.'],
    ['only the app newer', '0.1.0', '0.4.0', 'App 0.2.0 available.'],
    ['nothing newer', '0.2.0', '0.4.0', null],
  ])('%s', (_, app, api, text) => {
    expect(releaseNews(latest, app, api)).toBe(text);
  });

  it('says nothing for a manifest without versions or no manifest at all', () => {
    expect(releaseNews({ checksums: {} }, '0.1.0', '0.1.0')).toBeNull();
    expect(releaseNews(null, '0.1.0', '0.1.0')).toBeNull();
  });
});

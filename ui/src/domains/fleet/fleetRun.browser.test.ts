import { expect, it } from 'vitest';
import type { ServerEntry } from '../../state';
import { resultLine } from './fleetRules';
import { runFleetUpdate } from './fleetRun';

const server = (id: string, is_local = false): ServerEntry => ({
  id,
  name: id,
  url: '',
  ssh_host: id,
  is_local,
  status: 'unknown',
});

it('fails every target outside the desktop app, and the result line counts them all', async () => {
  const runs = await runFleetUpdate([server('local', true), server('a')], () => {});
  expect(runs).toEqual([
    { status: 'failed', log: 'Not running in the desktop app' },
    { status: 'failed', log: 'Not running in the desktop app' },
  ]);
  expect(resultLine(runs).text).toBe('2 locations failed — check SSH access and retry.');
});

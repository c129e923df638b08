import { describe, expect, it } from 'vitest';
import type { EngineRun, EngineState } from '../../api';
import { engineView, runDetail, runPlace, WAITING_TEXT } from './engineView';

const run: EngineRun = { session_id: 's1', project: 'north', service: 'web', model: 'Opus 4.7', elapsed_min: 3.5 };

describe('engine view', () => {
  it.each<[string, EngineState | null, boolean, number[], string | null]>([
    ['never loaded: paused, all zero, no box', null, false, [0, 0, 0, 0], null],
    ['empty answer', {}, false, [0, 0, 0, 0], null],
    ['on and idle: waiting box', { enabled: true, active: [] }, true, [0, 0, 0, 0], WAITING_TEXT],
    ['off and idle: nothing below the counters', { enabled: false, active: [] }, false, [0, 0, 0, 0], null],
    ['on and busy: the list instead of the box', { enabled: true, active: [run] }, true, [0, 0, 0, 0], null],
    [
      'missing counters count as zero',
      { enabled: true, active: [run], stats: { total_spawned: 7, total_failed: 2 } },
      true,
      [7, 0, 2, 0],
      null,
    ],
    [
      'counters in their fixed order',
      { stats: { total_timed_out: 4, total_completed: 3, total_failed: 2, total_spawned: 1 } },
      false,
      [1, 3, 2, 4],
      null,
    ],
  ])('%s', (_, state, enabled, values, waiting) => {
    const view = engineView(state);
    expect(view.enabled).toBe(enabled);
    expect(view.counters.map((counter) => counter.label)).toEqual(['Spawned', 'Completed', 'Failed', 'Timed Out']);
    expect(view.counters.map((counter) => counter.value)).toEqual(values);
    expect(view.waiting).toBe(waiting);
  });

  it('writes an active run as place and model with minutes', () => {
    expect([runPlace(run), runDetail(run)]).toEqual(['north/web', 'Opus 4.7 · 3.5 min']);
  });
});

import type { EngineRun, EngineState } from '../../api';

// What the Status tab draws from the engine's state, with every missing field filled in.

export interface EngineView {
  enabled: boolean;
  counters: { label: string; value: number }[];
  active: EngineRun[];
  /** Text of the muted box under the counters, or null when nothing is drawn there. */
  waiting: string | null;
}

const COUNTERS = [
  ['Spawned', 'total_spawned'],
  ['Completed', 'total_completed'],
  ['Failed', 'total_failed'],
  ['Timed Out', 'total_timed_out'],
] as const;

export const WAITING_TEXT = 'No active sessions — waiting for pending handoffs.';

/** A state never received reads as a paused engine with nothing counted. */
export function engineView(state: EngineState | null): EngineView {
  const enabled = state?.enabled === true;
  const active = Array.isArray(state?.active) ? state.active : [];
  const counters = COUNTERS.map(([label, key]) => {
    const value = state?.stats?.[key];
    return { label, value: typeof value === 'number' ? value : 0 };
  });
  return { enabled, counters, active, waiting: active.length === 0 && enabled ? WAITING_TEXT : null };
}

export const runPlace = (run: EngineRun): string => `${run.project}/${run.service}`;
export const runDetail = (run: EngineRun): string => `${run.model} · ${run.elapsed_min} min`;

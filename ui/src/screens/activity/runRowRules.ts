import type { Session } from '../../api/types';
import type { Tone } from '../../shared';

// What one run of the history shows: its tone, title, second line and age.

const TONE_BY_STATUS: ReadonlyMap<string, Tone> = new Map([
  ['completed', 'ok'],
  ['running', 'run'],
  ['spawning', 'run'],
  ['failed', 'bad'],
  ['timed_out', 'warn'],
]);

/** The tone of a session's dot and badge; any status not listed, `killed` among them, is neutral. */
export function runTone(status: string): Tone {
  return TONE_BY_STATUS.get(status) ?? 'neutral';
}

/** The first handoff the session ran, or the start of its id when it ran none. */
export function runTitle(session: Pick<Session, 'handoff_slugs' | 'session_id'>): string {
  return session.handoff_slugs?.[0] || session.session_id.slice(0, 8);
}

export function runSubtitle(session: Pick<Session, 'project' | 'service' | 'model'>): string {
  const place = `${session.project} / ${session.service}`;
  return session.model ? `${place} · ${session.model}` : place;
}

const AGE_STEPS: readonly [seconds: number, suffix: string][] = [
  [86400, 'd ago'],
  [3600, 'h ago'],
  [60, 'm ago'],
];

/** Time since the session ended, or since it started while it has not ended; empty when there is no usable time. */
export function runAge(session: Pick<Session, 'started_at' | 'completed_at'>, nowMs: number): string {
  const stamp = session.completed_at || session.started_at;
  if (!stamp) return '';
  const at = Date.parse(stamp);
  if (Number.isNaN(at)) return '';
  const seconds = Math.floor((nowMs - at) / 1000);
  for (const [size, suffix] of AGE_STEPS) if (seconds >= size) return `${Math.floor(seconds / size)}${suffix}`;
  return `${seconds}s ago`;
}

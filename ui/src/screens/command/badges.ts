// Words and tones of the handoff phase and session status badges. Both take any text: the service may send a
// value this interface does not know yet, and the badge must still say something sensible.

import type { Tone } from '../../shared';
import { isLive } from '../../domains/sessions';

export interface Badge {
  tone: Tone;
  text: string;
}

const PHASES: Readonly<Record<string, Badge>> = {
  queued: { tone: 'neutral', text: 'Queued' },
  blocked: { tone: 'warn', text: 'Blocked' },
  running: { tone: 'run', text: 'Running' },
  done: { tone: 'ok', text: 'Done' },
  failed: { tone: 'bad', text: 'Failed' },
};

/** The Pipeline's and handoff view's badge for a phase; an unknown phase is neutral and shown as sent. */
export function phaseBadge(phase: string): Badge {
  return Object.hasOwn(PHASES, phase) ? (PHASES[phase] as Badge) : { tone: 'neutral', text: phase || 'unknown' };
}

const STATUS_TEXT: Readonly<Record<string, string>> = {
  running: 'running',
  spawning: 'spawning',
  completed: 'done',
  failed: 'failed',
  timed_out: 'timed out',
};

/**
 * The centre header's badge for a session. Any status that is neither live nor completed ended without
 * finishing its work (failed, timed out, killed, or one added later), so it reads as bad.
 */
export function sessionBadge(status: string): Badge {
  const tone: Tone = isLive(status) ? 'run' : status === 'completed' ? 'ok' : 'bad';
  const text = Object.hasOwn(STATUS_TEXT, status) ? (STATUS_TEXT[status] as string) : status || 'unknown';
  return { tone, text };
}

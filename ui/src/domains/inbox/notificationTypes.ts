import type { Tone } from '../../shared';

/** How one kind of notification looks: the bell's tile and the log's badge. */
export interface NotificationLook {
  /** The bell's tile. */
  icon: string;
  colour: string;
  /** The log's badge. */
  badge: string;
  tone: Tone;
}

// The kinds of notification the service sends, and a look for any other kind it may send later.
const LOOKS: Record<string, NotificationLook> = {
  session_completed: { icon: 'check', colour: 'var(--ok)', badge: 'Success', tone: 'ok' },
  session_failed: { icon: 'x', colour: 'var(--bad)', badge: 'Error', tone: 'bad' },
  session_timed_out: { icon: 'x', colour: 'var(--bad)', badge: 'Warning', tone: 'warn' },
  daily_summary: { icon: 'activity', colour: 'var(--accent)', badge: 'Info', tone: 'run' },
};
const OTHER: NotificationLook = { icon: 'bell', colour: 'var(--text-2)', badge: 'Info', tone: 'neutral' };

export const notificationLook = (type: string): NotificationLook => LOOKS[type] ?? OTHER;

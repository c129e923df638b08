import type { NotificationConfig } from '../../api';

// The event kinds offered for configuration, in the order shown.
export const EVENT_KINDS = [
  {
    key: 'session_completed',
    label: 'Session completed',
    hint: 'A handoff session finished successfully',
    icon: 'check',
  },
  {
    key: 'session_failed',
    label: 'Session failed or timed out',
    hint: 'A session errored or exceeded its time box',
    icon: 'x',
  },
  {
    key: 'daily_summary',
    label: 'Daily summary',
    hint: 'A digest of all dispatches and results each morning',
    icon: 'activity',
  },
] as const;

export function showsInInbox(config: NotificationConfig, kind: string): boolean {
  return config[kind]?.ui === true;
}

/**
 * The whole configuration with one kind's interface channel flipped. Every other entry and flag, the other
 * channel's among them, stays as the service sent it; a kind without an entry gets one.
 */
export function withInboxFlipped(config: NotificationConfig, kind: string): NotificationConfig {
  const entry = config[kind] ?? { ui: false, tg: false };
  return { ...config, [kind]: { ...entry, ui: !showsInInbox(config, kind) } };
}

import type { Session } from '../api/types';

/** A running session of the `north` project's `web` service, with the fields a test cares about changed. */
export const testSession = (fields: Partial<Session> = {}): Session => ({
  session_id: 'sess-1',
  status: 'running',
  project: 'north',
  service: 'web',
  model: 'claude',
  handoff_slugs: ['fix-login'],
  started_at: '2026-12-16T10:00:00Z',
  tmux_session: 'vyre-north-web',
  tmux_window: 0,
  ...fields,
});

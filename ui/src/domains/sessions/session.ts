// Which session the centre shows, and how it is named.

import type { Session, SessionList } from '../../api/types';

/** A session is live while its agent is starting or working. */
export function isLive(status: string): boolean {
  return status === 'running' || status === 'spawning';
}

/**
 * The selected session: looked up among the active sessions first, then the recent ones. A persisted selection
 * the service no longer reports selects nothing.
 */
export function findSelectedSession(list: SessionList | undefined, sessionId: string | null): Session | null {
  if (!list || !sessionId) return null;
  return (
    list.active.find((session) => session.session_id === sessionId) ??
    list.recent.find((session) => session.session_id === sessionId) ??
    null
  );
}

/** The header's title: the session's first handoff, else the start of its id. */
export function sessionTitle(session: Pick<Session, 'handoff_slugs' | 'session_id'>): string {
  return session.handoff_slugs[0] ?? session.session_id.slice(0, 8);
}

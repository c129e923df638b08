import { getSessionPane } from '../../api';
import { useFetched } from '../../api/useFetched';

/**
 * The captured pane text of a session that is not live, fetched when the selection changes or the session stops
 * being live; empty on failure and for live sessions (they have their stream).
 */
export function useCapturedPane(sessionId: string | null, live: boolean): string {
  const pane = useFetched(live ? null : sessionId, getSessionPane);
  return pane.state === 'done' && typeof pane.value.content === 'string' ? pane.value.content : '';
}

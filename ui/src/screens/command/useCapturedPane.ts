import { useEffect, useState } from 'react';
import { getSessionPane } from '../../api';

/**
 * The captured pane text of a session that is not live, fetched when the selection changes or the session stops
 * being live; empty on failure and for live sessions (they have their stream).
 */
export function useCapturedPane(sessionId: string | null, live: boolean): string {
  const [captured, setCaptured] = useState<{ sessionId: string; text: string } | null>(null);

  useEffect(() => {
    if (!sessionId || live) return;
    let current = true;
    getSessionPane(sessionId).then(
      (pane) => current && setCaptured({ sessionId, text: typeof pane.content === 'string' ? pane.content : '' }),
      () => current && setCaptured({ sessionId, text: '' }),
    );
    return () => {
      current = false;
    };
  }, [sessionId, live]);

  return captured && captured.sessionId === sessionId && !live ? captured.text : '';
}

import { useState, type ReactNode } from 'react';
import { useSWRConfig } from 'swr';
import { killSession, removeSession, SESSIONS_KEY } from '../../api';
import type { Session } from '../../api/types';
import { useUIStore } from '../../state';
import { SessionActionDialog } from './SessionActionDialog';
import type { SessionActionLook } from './sessionActionRules';

/**
 * Asks before a session action and carries it out once confirmed: the one path for the header's buttons, the
 * handoff dialog's toolbar and the command palette. Render `dialog` wherever the caller is drawn.
 */
export function useSessionActionRunner(session: Session | null, onDeleted?: () => void) {
  const [asking, setAsking] = useState<SessionActionLook | null>(null);
  // Refreshes the shared session list without subscribing to it: the palette keeps this runner on every screen.
  const { mutate } = useSWRConfig();
  const setSelectedSession = useUIStore((state) => state.setSelectedSession);

  const confirm = async (look: SessionActionLook) => {
    setAsking(null);
    if (!session) return;
    try {
      if (look.action === 'delete') {
        await removeSession(session.session_id);
        setSelectedSession(null);
        onDeleted?.();
      } else {
        // Restart asks the service to end the failed session; it starts a fresh agent itself.
        await killSession(session.session_id);
      }
    } catch {
      // The refreshed list shows what happened.
    }
    void mutate(SESSIONS_KEY);
  };

  const dialog: ReactNode = asking && session && (
    <SessionActionDialog look={asking} onCancel={() => setAsking(null)} onConfirm={() => void confirm(asking)} />
  );
  return { ask: setAsking, dialog };
}

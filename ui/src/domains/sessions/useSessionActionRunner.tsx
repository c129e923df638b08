import { useState, type ReactNode } from 'react';
import { useSWRConfig } from 'swr';
import { killSession, removeSession, SESSIONS_KEY } from '../../api';
import type { Session } from '../../api/types';
import { useUIStore } from '../../state';
import { SessionActionDialog } from './SessionActionDialog';
import type { SessionActionLook } from './sessionActionRules';

/** Carries out a confirmed session action, then refreshes the session list. */
function useSessionActionCarrier(session: Session | null, onDeleted?: () => void) {
  // Refreshes the shared session list without subscribing to it: the palette keeps a prompt on every screen.
  const { mutate } = useSWRConfig();
  const setSelectedSession = useUIStore((state) => state.setSelectedSession);

  return async (look: SessionActionLook) => {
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
}

/**
 * Asks before a session action and carries it out once confirmed: the one path for the header's buttons and the
 * handoff dialog's toolbar. Render `dialog` wherever the caller is drawn.
 */
export function useSessionActionRunner(session: Session | null, onDeleted?: () => void) {
  const [asking, setAsking] = useState<SessionActionLook | null>(null);
  const carryOut = useSessionActionCarrier(session, onDeleted);

  const dialog: ReactNode = asking && session && (
    <SessionActionDialog
      look={asking}
      onCancel={() => setAsking(null)}
      onConfirm={() => {
        setAsking(null);
        void carryOut(asking);
      }}
    />
  );
  return { ask: setAsking, dialog };
}

/** The confirmation of one action on one session, shown once: what the palette shows for a chosen session action. */
export function SessionActionPrompt({
  session,
  look,
  onClose,
}: {
  session: Session;
  look: SessionActionLook;
  onClose: () => void;
}) {
  const carryOut = useSessionActionCarrier(session);
  return (
    <SessionActionDialog
      look={look}
      onCancel={onClose}
      onConfirm={() => {
        onClose();
        void carryOut(look);
      }}
    />
  );
}

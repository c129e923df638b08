import { useState } from 'react';
import { killSession, removeSession, useSessions } from '../../api';
import type { Session } from '../../api/types';
import { Icon } from '../../shared';
import { useUIStore } from '../../state';
import { SessionActionDialog } from './SessionActionDialog';
import { isActionEnabled, SESSION_ACTIONS, type SessionActionLook } from './sessionActions';

interface SessionActionsProps {
  session: Session;
  /** With labels beside the icons (the handoff dialog's toolbar), or icons only (the centre header). */
  labelled?: boolean;
  /** Called after a confirmed Delete, so a dialog that showed the session can close. */
  onDeleted?: () => void;
}

/** Stop, Restart and Delete for one session, each behind its confirmation. */
export function SessionActions({ session, labelled = false, onDeleted }: SessionActionsProps) {
  const [asking, setAsking] = useState<SessionActionLook | null>(null);
  const { mutate } = useSessions();
  const setSelectedSession = useUIStore((state) => state.setSelectedSession);

  const confirm = async (look: SessionActionLook) => {
    setAsking(null);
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
    void mutate();
  };

  return (
    <>
      {SESSION_ACTIONS.map((look) => (
        <button
          key={look.action}
          type="button"
          className={labelled ? 'cc-action cc-action-labelled' : 'cc-action'}
          title={look.label}
          aria-label={look.label}
          disabled={!isActionEnabled(look.action, session.status)}
          style={look.action === 'delete' ? { color: 'var(--bad)' } : undefined}
          onClick={() => setAsking(look)}
        >
          <Icon name={look.icon} s={14} />
          {labelled && look.label}
        </button>
      ))}
      {asking && <SessionActionDialog look={asking} onCancel={() => setAsking(null)} onConfirm={() => void confirm(asking)} />}
    </>
  );
}

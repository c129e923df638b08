import type { Session } from '../../api/types';
import { Icon } from '../../shared';
import { isActionEnabled, SESSION_ACTIONS, useSessionActionRunner } from '../../domains/sessions';
import './centre.css';
import './SessionActions.css';

interface SessionActionsProps {
  session: Session;
  /** With labels beside the icons (the handoff dialog's toolbar), or icons only (the centre header). */
  labelled?: boolean;
  /** Called after a confirmed Delete, so a dialog that showed the session can close. */
  onDeleted?: () => void;
}

/** Stop, Restart and Delete for one session, each behind its confirmation. */
export function SessionActions({ session, labelled = false, onDeleted }: SessionActionsProps) {
  const { ask, dialog } = useSessionActionRunner(session, onDeleted);
  const actionClass = labelled ? 'cc-action cc-action-labelled' : 'cc-action';
  return (
    <>
      {SESSION_ACTIONS.map((look) => (
        <button
          key={look.action}
          type="button"
          className={look.action === 'delete' ? `${actionClass} cc-action-delete` : actionClass}
          title={look.label}
          aria-label={look.label}
          disabled={!isActionEnabled(look.action, session.status)}
          onClick={() => ask(look)}
        >
          <Icon name={look.icon} s={14} />
          {labelled && look.label}
        </button>
      ))}
      {dialog}
    </>
  );
}

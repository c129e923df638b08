import { useState } from 'react';
import { Icon, Overlay } from '../../shared';
import { isConfirmed, type SessionActionLook } from './sessionActionRules';
import './SessionActionDialog.css';

interface SessionActionDialogProps {
  look: SessionActionLook;
  onConfirm: () => void;
  onCancel: () => void;
}

/** Asks before a session action; Delete goes ahead only once its word is typed, in any case. */
export function SessionActionDialog({ look, onConfirm, onCancel }: SessionActionDialogProps) {
  const [typed, setTyped] = useState('');
  const ready = isConfirmed(look.confirmWord, typed);

  return (
    <Overlay onDismiss={onCancel} label={look.title}>
      <div className="session-confirm" style={{ ['--action' as string]: look.colour }}>
        <div className="session-confirm-tile">
          <Icon name={look.icon} s={15} />
        </div>
        <h2 className="session-confirm-title">{look.title}</h2>
        <p className="session-confirm-text">{look.text}</p>
        {look.confirmWord && (
          <>
            <p className="session-confirm-text">
              {' Type '}
              <b>{look.confirmWord}</b>
              {' to confirm.'}
            </p>
            <input
              className="session-confirm-input"
              autoFocus
              value={typed}
              placeholder={`Type "${look.confirmWord}"`}
              onChange={(event) => setTyped(event.target.value)}
              onKeyDown={(event) => {
                if (event.key === 'Enter' && ready) onConfirm();
              }}
            />
          </>
        )}
        <div className="session-confirm-buttons">
          <button type="button" className="session-confirm-button" onClick={onCancel}>
            Cancel
          </button>
          <button
            type="button"
            className="session-confirm-button session-confirm-go"
            disabled={!ready}
            onClick={onConfirm}
          >
            {look.label}
          </button>
        </div>
      </div>
    </Overlay>
  );
}

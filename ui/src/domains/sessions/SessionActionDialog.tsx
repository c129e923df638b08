import { useState } from 'react';
import { Icon, Overlay } from '../../shared';
import { isConfirmed, type SessionActionLook } from './sessionActionRules';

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
      <div className="cc-confirm" style={{ ['--action' as string]: look.colour }}>
        <div className="cc-confirm-tile">
          <Icon name={look.icon} s={15} />
        </div>
        <h2 className="cc-confirm-title">{look.title}</h2>
        <p className="cc-confirm-text">{look.text}</p>
        {look.confirmWord && (
          <>
            <p className="cc-confirm-text">
              {' Type '}
              <b>{look.confirmWord}</b>
              {' to confirm.'}
            </p>
            <input
              className="cc-confirm-input"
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
        <div className="cc-confirm-buttons">
          <button type="button" className="cc-button" onClick={onCancel}>
            Cancel
          </button>
          <button type="button" className="cc-button cc-button-action" disabled={!ready} onClick={onConfirm}>
            {look.label}
          </button>
        </div>
      </div>
    </Overlay>
  );
}

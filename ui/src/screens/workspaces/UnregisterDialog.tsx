import { useState } from 'react';
import type { Workspace } from '../../api';
import { Overlay } from '../../shared';
import { unregisterConfirmed } from './workspaceListRules';

interface UnregisterDialogProps {
  workspace: Workspace;
  onCancel: () => void;
  onConfirm: () => void;
}

/** Asks for the workspace's exact name before it is unregistered and its config folder deleted. */
export function UnregisterDialog({ workspace, onCancel, onConfirm }: UnregisterDialogProps) {
  const [typed, setTyped] = useState('');
  const { name, quenlor_repo: repo } = workspace;
  return (
    <Overlay label="Unregister workspace" onDismiss={onCancel}>
      <div className="ws-confirm">
        <h2 className="ws-confirm-title">Unregister workspace</h2>
        <p>
          This will unregister <strong>{name}</strong> and delete the config folder{repo ? ` (${repo}/)` : ''}.
        </p>
        <p className="ws-muted">Your project files will not be touched.</p>
        <label className="ws-confirm-label">
          Type <span className="ws-confirm-name">{name}</span> to confirm:
          <input
            autoFocus
            className="ql-input ws-confirm-input"
            placeholder={name}
            value={typed}
            onChange={(event) => setTyped(event.target.value)}
          />
        </label>
        <div className="ws-confirm-buttons">
          <button type="button" className="ql-button-secondary" onClick={onCancel}>
            Cancel
          </button>
          <button
            type="button"
            className="ql-button-primary ws-confirm-danger"
            disabled={!unregisterConfirmed(typed, name)}
            onClick={onConfirm}
          >
            Unregister
          </button>
        </div>
      </div>
    </Overlay>
  );
}

import { useState } from 'react';
import { saveWorkspaceFile } from '../../api';
import { Icon, Overlay } from '../../shared';

export interface OpenFile {
  project: string;
  filename: string;
  content: string;
}

interface FileEditorProps {
  file: OpenFile;
  onClose: () => void;
  /** The save request was answered, whatever its status. */
  onSaved: () => void;
}

/** A configuration file in a plain text area; "Save" writes it back to the workspace. */
export function FileEditor({ file, onClose, onSaved }: FileEditorProps) {
  const [text, setText] = useState(file.content);
  const [saving, setSaving] = useState(false);
  const [askingToDiscard, setAskingToDiscard] = useState(false);
  // Closing with Escape, the backdrop or the close button asks first when the text holds unsaved edits.
  const close = () => (text === file.content ? onClose() : setAskingToDiscard(true));

  // A save that could not be sent keeps the editor open with the text, so nothing typed is lost.
  const save = async () => {
    setSaving(true);
    try {
      await saveWorkspaceFile(file.project, file.filename, text);
    } catch {
      setSaving(false);
      return;
    }
    onSaved();
  };

  return (
    <Overlay label={`Edit ${file.filename}`} onDismiss={close}>
      <div className="ws-editor">
        <div className="ws-editor-head">
          <Icon name="file" s={15} className="ws-icon-accent" />
          <span className="ws-editor-title">
            {file.project}
            <span className="ws-muted"> / </span>
            {file.filename}
          </span>
          <button
            type="button"
            className="ql-button-primary ws-editor-save"
            disabled={saving}
            onClick={() => void save()}
          >
            {saving ? 'Saving...' : 'Save'}
          </button>
          <button type="button" className="ws-icon-button" aria-label="Close" onClick={close}>
            <Icon name="x" s={15} />
          </button>
        </div>
        <textarea
          className="ws-editor-text"
          aria-label={file.filename}
          spellCheck={false}
          value={text}
          onChange={(event) => setText(event.target.value)}
        />
      </div>
      {askingToDiscard && (
        <Overlay label="Discard changes?" onDismiss={() => setAskingToDiscard(false)}>
          <div className="ws-confirm">
            <h2 className="ws-confirm-title">Discard changes?</h2>
            <p>Your edits to {file.filename} have not been saved.</p>
            <div className="ws-confirm-buttons">
              <button type="button" className="ql-button-secondary" autoFocus onClick={() => setAskingToDiscard(false)}>
                Keep editing
              </button>
              <button type="button" className="ql-button-primary ws-confirm-danger" onClick={onClose}>
                Discard
              </button>
            </div>
          </div>
        </Overlay>
      )}
    </Overlay>
  );
}

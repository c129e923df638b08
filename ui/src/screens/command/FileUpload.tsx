import { useEffect, useRef, useState, type ChangeEvent } from 'react';
import { typeIntoTerminal, uploadFile } from '../../api';
import { Icon } from '../../shared';
import { useUIStore } from '../../state';
import { UPLOAD_ACCEPT, UPLOAD_NOTE_MS, uploadTarget } from './commandBarRules';
import './CommandBar.css';
import './FileUpload.css';

type UploadNote = { text: string; ok: boolean };

/** Uploading a chosen file and typing its stored path into the target terminal, with a short-lived note. */
function useFileUpload() {
  const [uploading, setUploading] = useState(false);
  const [note, setNote] = useState<UploadNote | null>(null);
  const noteTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(noteTimer.current), []);

  const showNote = (shown: UploadNote) => {
    clearTimeout(noteTimer.current);
    setNote(shown);
    noteTimer.current = setTimeout(() => setNote(null), UPLOAD_NOTE_MS);
  };

  const upload = async (file: File) => {
    setUploading(true);
    let shown: UploadNote = { text: 'Upload failed', ok: false };
    try {
      const { path } = await uploadFile(file);
      const { terminals, activeTerminal } = useUIStore.getState();
      const target = uploadTarget(terminals, activeTerminal);
      if (path && target !== null) {
        await typeIntoTerminal(target, path);
        shown = { text: file.name, ok: true };
      }
    } catch {
      // Any failure reads as the failed upload already chosen.
    }
    setUploading(false);
    showNote(shown);
  };
  return { uploading, note, upload };
}

/**
 * The command bar's upload into the shown terminal: the button and its file chooser while `available` (a terminal
 * is open), and the note on the last upload, which stays its few seconds even if the terminals close meanwhile.
 */
export function FileUpload({ available }: { available: boolean }) {
  const { uploading, note, upload } = useFileUpload();
  const fileInput = useRef<HTMLInputElement>(null);
  const onFileChosen = (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    // Cleared at once, so choosing the same file again is still a change.
    event.target.value = '';
    if (file) void upload(file);
  };

  return (
    <>
      {available && (
        <>
          <button
            type="button"
            className="command-bar-button"
            title="Upload file to active terminal"
            disabled={uploading}
            onClick={() => fileInput.current?.click()}
          >
            <Icon name="paperclip" s={13} />
            {uploading ? '...' : 'Upload'}
          </button>
          <input ref={fileInput} type="file" accept={UPLOAD_ACCEPT} hidden onChange={onFileChosen} />
        </>
      )}
      {note && (
        <span role="status" className={`command-bar-note ${note.ok ? 'ok' : 'bad'}`}>
          {note.text}
        </span>
      )}
    </>
  );
}

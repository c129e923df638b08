import { Overlay } from '../shared';
import { shortcutRows } from './shortcuts';

/** The "Keyboard shortcuts" list, opened with "?". */
export function ShortcutList({ onClose }: { onClose: () => void }) {
  return (
    <Overlay onDismiss={onClose} label="Keyboard shortcuts">
      <div className="palette shortcut-list">
        <h2 className="shortcut-title">Keyboard shortcuts</h2>
        <ul className="palette-list">
          {shortcutRows().map((shortcut) => (
            <li key={shortcut.keys} className="palette-item">
              <span className="palette-title">{shortcut.label}</span>
              <kbd className="palette-keys">{shortcut.keys}</kbd>
            </li>
          ))}
        </ul>
      </div>
    </Overlay>
  );
}

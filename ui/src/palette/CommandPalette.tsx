import { useDeferredValue, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { useNavigate } from 'react-router';
import { useSWRConfig } from 'swr';
import { cachedPaletteContext, usePaletteContext } from '../app/actionRegistry';
import { Overlay } from '../shared';
import type { ActionRuntime, PaletteItem } from '../shared/actions';
import { paletteEntryLists } from './paletteEntries';
import { prepareSearch, rankEntryLists } from './ranking';
import { usePaletteRecentStore } from './recentStore';
import { ShortcutList } from './ShortcutList';
import { actionForKey } from './shortcuts';
import { usePaletteSearchAhead } from './usePaletteSearchAhead';
import './CommandPalette.css';

const SHOWN = 50;
/** Rows drawn with each keystroke: enough to fill the list in a window up to about 1,150 pixels high. */
const DRAWN_AT_ONCE = 24;
const NOTHING: PaletteItem[] = [];
const NOTICE_MS = 4000;

type Dialog = (close: () => void) => ReactNode;

/**
 * Ctrl+K (Cmd+K on a Mac) opens the palette over any signed-in screen, and closes it again; the direct shortcuts
 * work whenever no field has the keys and no dialog is open. Stays mounted, so that what an action shows (a
 * confirmation, a notice) stays up once the palette itself has closed.
 */
export function CommandPalette() {
  const [open, setOpen] = useState(false);
  const [listing, setListing] = useState(false);
  const [notice, setNotice] = useState<string | null>(null);
  const [dialog, setDialog] = useState<Dialog | null>(null);
  const navigate = useNavigate();
  const { cache } = useSWRConfig();
  const runtime = useMemo<ActionRuntime>(
    () => ({
      navigate: (path) => navigate(path),
      notify: setNotice,
      show: (shown) => setDialog(() => shown),
      showShortcuts: () => setListing(true),
      readCached: <T,>(key: string) => cache.get(key)?.data as T | undefined,
    }),
    [cache, navigate],
  );
  usePaletteSearchAhead();

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === 'k') {
        event.preventDefault();
        setOpen((shown) => !shown);
        return;
      }
      if (document.querySelector('[aria-modal=true]')) return;
      const action = actionForKey(event);
      if (!action) return;
      event.preventDefault();
      action.perform(runtime, cachedPaletteContext(runtime));
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [runtime]);

  useEffect(() => {
    if (!notice) return;
    const timer = setTimeout(() => setNotice(null), NOTICE_MS);
    return () => clearTimeout(timer);
  }, [notice]);

  return (
    <>
      {open && (
        <PaletteDialog
          onClose={() => setOpen(false)}
          onChoose={(item) => {
            usePaletteRecentStore.getState().used(item.id);
            setOpen(false);
            item.run(runtime);
          }}
        />
      )}
      {dialog?.(() => setDialog(null))}
      {notice && (
        <div role="status" className="palette-notice">
          {notice}
        </div>
      )}
      {listing && <ShortcutList onClose={() => setListing(false)} />}
    </>
  );
}

interface PaletteDialogProps {
  onClose: () => void;
  onChoose: (item: PaletteItem) => void;
}

function PaletteDialog({ onClose, onChoose }: PaletteDialogProps) {
  const context = usePaletteContext();
  const recent = usePaletteRecentStore((state) => state.recent);
  const [query, setQuery] = useState('');
  const [cursor, setCursor] = useState(0);
  const list = useRef<HTMLUListElement>(null);

  const lists = useMemo(() => paletteEntryLists(context), [context]);
  const found = useMemo(() => rankEntryLists(lists, query, recent, SHOWN), [lists, query, recent]);
  // A keystroke draws the rows in view; those below them follow in a render of their own, which React may put off
  // while keys keep coming.
  const settled = useDeferredValue(found, NOTHING);
  const drawn = settled === found ? found : found.slice(0, DRAWN_AT_ONCE);
  // Once the list is painted, the search is made ready for the first keystroke.
  useEffect(() => {
    const timer = setTimeout(() => prepareSearch(lists), 0);
    return () => clearTimeout(timer);
  }, [lists]);
  const at = Math.min(cursor, Math.max(found.length - 1, 0));

  useEffect(() => {
    list.current?.querySelector('[aria-selected=true]')?.scrollIntoView({ block: 'nearest' });
  }, [at]);

  const onKey = (event: React.KeyboardEvent) => {
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      const step = event.key === 'ArrowDown' ? 1 : -1;
      setCursor((at + step + found.length) % Math.max(found.length, 1));
    } else if (event.key === 'Enter') {
      event.preventDefault();
      const chosen = found[at];
      if (chosen) onChoose(chosen);
    }
  };

  return (
    <Overlay onDismiss={onClose} label="Command palette" plain>
      <div className="palette" onKeyDown={onKey}>
        <input
          className="palette-input"
          autoFocus
          placeholder="Go to a screen, session or handoff, or run an action…"
          aria-label="Search commands"
          aria-controls="palette-results"
          aria-activedescendant={found.length > 0 ? `palette-option-${at}` : undefined}
          value={query}
          onChange={(event) => {
            setQuery(event.target.value);
            setCursor(0);
          }}
        />
        <ul
          ref={list}
          id="palette-results"
          className="palette-list ql-scroll"
          role="listbox"
          aria-label="Results"
          tabIndex={0}
        >
          {drawn.map((item, index) => (
            <li
              key={item.id}
              id={`palette-option-${index}`}
              role="option"
              aria-selected={index === at}
              className={index === at ? 'palette-item current' : 'palette-item'}
              onMouseMove={() => setCursor(index)}
              onClick={() => onChoose(item)}
            >
              <span className="palette-kind">{item.kind}</span>
              <span className="palette-title">{item.title}</span>
              <span className="palette-detail">{item.detail}</span>
              {item.keys && <kbd className="palette-keys">{item.keys}</kbd>}
            </li>
          ))}
          {found.length === 0 && <li className="palette-empty">Nothing matches</li>}
        </ul>
      </div>
    </Overlay>
  );
}

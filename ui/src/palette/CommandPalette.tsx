import { useDeferredValue, useEffect, useMemo, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { checkServerHealth, getBase, getOrchestrator, runOrchestratorCycle, setOrchestratorEnabled, useQueue, useSessions } from '../api';
import { findSelectedSession, selectionFor, SESSION_ACTIONS, useHandoffDialogStore, useSessionActionRunner } from '../domains/sessions';
import { Overlay } from '../shared';
import { useFetched } from '../api/useFetched';
import { useUIStore } from '../state';
import { paletteEntryLists, type PaletteCommand, type PaletteItem } from './paletteEntries';
import { prepareSearch, rankEntryLists } from './ranking';
import { usePaletteRecentStore } from './recentStore';
import { screensAt } from '../screenTable';
import { ShortcutList } from './ShortcutList';
import { shortcutFor, shortcutTable } from './shortcuts';
import { usePaletteSearchAhead } from './usePaletteSearchAhead';
import { useShortcutRunner } from './useShortcutRunner';
import './CommandPalette.css';

const SHOWN = 50;
/** Rows drawn with each keystroke: enough to fill the list in a window up to about 1,150 pixels high. */
const DRAWN_AT_ONCE = 24;
const NOTHING: PaletteItem[] = [];

/**
 * Ctrl+K (Cmd+K on a Mac) opens the palette over any signed-in screen, and closes it again; the direct shortcuts
 * work whenever no field has the keys and no dialog is open.
 */
export function CommandPalette() {
  const [open, setOpen] = useState(false);
  const [listing, setListing] = useState(false);
  const runShortcut = useShortcutRunner(() => setListing(true));
  usePaletteSearchAhead();
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === 'k') {
        event.preventDefault();
        setOpen((shown) => !shown);
        return;
      }
      if (document.querySelector('[aria-modal=true]')) return;
      const shortcut = shortcutFor(event, shortcutTable(screensAt('rail')));
      if (!shortcut) return;
      event.preventDefault();
      runShortcut(shortcut.command);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [runShortcut]);
  return (
    <>
      <PaletteHost open={open} onClose={() => setOpen(false)} />
      {listing && <ShortcutList onClose={() => setListing(false)} />}
    </>
  );
}

// Stays mounted so that a session action chosen in the palette can still ask for its confirmation once the
// palette itself has closed.
function PaletteHost({ open, onClose }: { open: boolean; onClose: () => void }) {
  const [acting, setActing] = useState<PaletteCommand & { type: 'sessionAction' } | null>(null);
  const runner = useSessionActionRunner(acting?.session ?? null);
  const navigate = useNavigate();
  const [notice, setNotice] = useState<string | null>(null);
  useEffect(() => {
    if (!notice) return;
    const timer = setTimeout(() => setNotice(null), 4000);
    return () => clearTimeout(timer);
  }, [notice]);

  const carryOut = (command: PaletteCommand) => {
    const ui = useUIStore.getState();
    switch (command.type) {
      case 'go':
        navigate(command.path);
        return;
      case 'session':
      case 'showTerminal':
        useUIStore.setState({ selectedSession: command.sessionId, selectedHandoff: null, centerView: 'handoff' });
        navigate('/command');
        return;
      case 'handoff':
        useUIStore.setState(selectionFor(command.item));
        navigate('/command');
        return;
      case 'sessionAction': {
        const look = SESSION_ACTIONS.find((candidate) => candidate.action === command.action);
        if (!look) return;
        setActing(command);
        runner.ask(look);
        return;
      }
      case 'viewHandoff':
        useUIStore.setState({ selectedSession: command.sessionId, selectedHandoff: null, centerView: 'handoff' });
        useHandoffDialogStore.getState().open(command.sessionId);
        navigate('/command');
        return;
      case 'runCycle':
        runOrchestratorCycle().then(
          () => setNotice('Cycle started'),
          () => setNotice('The orchestrator did not answer'),
        );
        return;
      case 'switchOrchestrator':
        setOrchestratorEnabled(command.enabled).then(
          () => setNotice(command.enabled ? 'Orchestrator on' : 'Orchestrator off'),
          () => setNotice('The orchestrator did not answer'),
        );
        return;
      case 'checkHealth':
        void getBase()
          .then(checkServerHealth)
          .then((report) =>
            setNotice(report ? `API service ${report.status}, version ${report.version}` : 'The API service does not answer'),
          );
        return;
      case 'toggleTheme':
        ui.setTheme(ui.theme === 'dark' ? 'light' : 'dark');
        return;
    }
  };

  return (
    <>
      {open && (
        <PaletteDialog
          onClose={onClose}
          onChoose={(item) => {
            usePaletteRecentStore.getState().used(item.id);
            onClose();
            carryOut(item.command);
          }}
        />
      )}
      {runner.dialog}
      {notice && (
        <div role="status" className="palette-notice">
          {notice}
        </div>
      )}
    </>
  );
}

interface PaletteDialogProps {
  onClose: () => void;
  onChoose: (item: PaletteItem) => void;
}

function PaletteDialog({ onClose, onChoose }: PaletteDialogProps) {
  const { data: sessions } = useSessions();
  const selectedSession = useUIStore((state) => state.selectedSession);
  const selected = findSelectedSession(sessions, selectedSession);
  const engine = useFetched('orchestrator', getOrchestrator);
  const orchestratorEnabled = engine.state === 'done' ? (engine.value.enabled ?? null) : null;
  const { items: queue } = useQueue();
  const theme = useUIStore((state) => state.theme);
  const recent = usePaletteRecentStore((state) => state.recent);
  const [query, setQuery] = useState('');
  const [cursor, setCursor] = useState(0);
  const list = useRef<HTMLUListElement>(null);

  const lists = useMemo(
    () => paletteEntryLists({ sessions, queue, selected, theme, orchestratorEnabled }),
    [sessions, queue, selected, theme, orchestratorEnabled],
  );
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
          value={query}
          onChange={(event) => {
            setQuery(event.target.value);
            setCursor(0);
          }}
        />
        <ul ref={list} className="palette-list ql-scroll" role="listbox" aria-label="Results">
          {drawn.map((item, index) => (
            <li
              key={item.id}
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

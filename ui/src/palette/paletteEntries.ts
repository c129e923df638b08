import type { QueueItem, Session, SessionList } from '../api/types';
import { screensAt } from '../screenTable';
import { isActionEnabled, SESSION_ACTIONS, type SessionAction, sessionTitle } from '../domains/sessions';
import type { PaletteEntry } from './ranking';
import { shortcutTable } from './shortcuts';

/** What choosing an entry does; the palette carries it out with the same functions the screens' buttons use. */
export type PaletteCommand =
  | { type: 'go'; path: string }
  | { type: 'session'; sessionId: string }
  | { type: 'handoff'; item: QueueItem }
  | { type: 'sessionAction'; action: SessionAction; session: Session }
  | { type: 'showTerminal'; sessionId: string }
  | { type: 'viewHandoff'; sessionId: string }
  | { type: 'runCycle' }
  | { type: 'switchOrchestrator'; enabled: boolean }
  | { type: 'checkHealth' }
  | { type: 'toggleTheme' };

export type PaletteItem = PaletteEntry & {
  command: PaletteCommand;
  /** The shortcut that does the same without the palette. */
  keys?: string;
};

interface PaletteSources {
  sessions: SessionList | undefined;
  queue: readonly QueueItem[];
  /** The session selected in the command centre, for the actions that make sense for it. */
  selected: Session | null;
  theme: 'dark' | 'light';
  /** Whether the orchestrator runs; unknown offers both switches. */
  orchestratorEnabled: boolean | null;
}

function screenEntries(): PaletteItem[] {
  const shortcuts = shortcutTable(screensAt('rail'));
  return [...screensAt('rail'), ...screensAt('railFoot'), ...screensAt('settings')].map((screen) => ({
    id: `screen:${screen.path}`,
    title: screen.title,
    detail: screen.path,
    kind: 'screen',
    command: { type: 'go', path: screen.path },
    keys: shortcuts.find(({ command }) => command.type === 'go' && command.path === screen.path)?.keys,
  }));
}

const sessionEntry = (session: Session): PaletteItem => ({
  id: `session:${session.session_id}`,
  title: sessionTitle(session),
  detail: `${session.project} / ${session.service} · ${session.status}`,
  kind: 'session',
  command: { type: 'session', sessionId: session.session_id },
});

const handoffEntry = (item: QueueItem): PaletteItem => ({
  id: `handoff:${item.id}`,
  title: item.slug,
  detail: `${item.project} / ${item.service} · ${item.phase}`,
  kind: 'handoff',
  command: { type: 'handoff', item },
});

function selectionActions(session: Session): PaletteItem[] {
  const title = sessionTitle(session);
  const actions: PaletteItem[] = SESSION_ACTIONS.filter((look) => isActionEnabled(look.action, session.status)).map(
    (look) => ({
      id: `action:${look.action}`,
      title: look.title,
      detail: title,
      kind: 'action',
      command: { type: 'sessionAction', action: look.action, session },
    }),
  );
  actions.push(
    {
      id: 'action:show-terminal',
      title: 'Show terminal',
      detail: title,
      kind: 'action',
      command: { type: 'showTerminal', sessionId: session.session_id },
    },
    {
      id: 'action:view-handoff',
      title: 'View handoff',
      detail: title,
      kind: 'action',
      command: { type: 'viewHandoff', sessionId: session.session_id },
    },
  );
  return actions;
}

/** Everything the palette offers now: the selection's actions, then screens, sessions, handoffs and the theme. */
const action = (id: string, title: string, detail: string, command: PaletteCommand): PaletteItem => ({
  id: `action:${id}`,
  title,
  detail,
  kind: 'action',
  command,
});

function serviceActions(orchestratorEnabled: boolean | null): PaletteItem[] {
  const actions = [action('run-cycle', 'Run a cycle', 'Orchestrator', { type: 'runCycle' })];
  if (orchestratorEnabled !== true) {
    actions.push(action('orchestrator-on', 'Switch the orchestrator on', 'Orchestrator', { type: 'switchOrchestrator', enabled: true }));
  }
  if (orchestratorEnabled !== false) {
    actions.push(action('orchestrator-off', 'Switch the orchestrator off', 'Orchestrator', { type: 'switchOrchestrator', enabled: false }));
  }
  actions.push(action('check-health', "Check the service's health", 'API service', { type: 'checkHealth' }));
  return actions;
}

/** `build` memoised on its argument's identity, for as long as that object lives. */
function keptFor<Key extends object, Value>(build: (key: Key) => Value): (key: Key) => Value {
  const kept = new WeakMap<Key, Value>();
  return (key) => {
    let value = kept.get(key);
    if (value === undefined) {
      value = build(key);
      kept.set(key, value);
    }
    return value;
  };
}

// The palette builds its entries at each opening. The polled lists keep their identity while the service's answer
// stays the same, so the thousands of session and handoff entries are built once per answer, not per opening.
const sessionEntriesOf = keptFor((sessions: SessionList) => [...sessions.active, ...sessions.recent].map(sessionEntry));
const handoffEntriesOf = keptFor((queue: readonly QueueItem[]) => queue.map(handoffEntry));

/** The thousands of session and handoff entries, in lists kept per service answer. */
export function polledEntryLists(sessions: SessionList | undefined, queue: readonly QueueItem[]): PaletteItem[][] {
  return [sessions ? sessionEntriesOf(sessions) : [], handoffEntriesOf(queue)];
}

/**
 * The palette's entries in their order, as lists: the session and handoff entries in the lists kept per service
 * answer, so that what is derived from them (the search snapshots) is kept too.
 */
export function paletteEntryLists({ sessions, queue, selected, theme, orchestratorEnabled }: PaletteSources): PaletteItem[][] {
  return [
    [...(selected ? selectionActions(selected) : []), ...serviceActions(orchestratorEnabled), ...screenEntries()],
    ...polledEntryLists(sessions, queue),
    [
      {
        id: 'action:toggle-theme',
        title: theme === 'dark' ? 'Light mode' : 'Dark mode',
        detail: 'Theme',
        kind: 'action',
        command: { type: 'toggleTheme' },
      },
    ],
  ];
}

export const paletteEntries = (sources: PaletteSources): PaletteItem[] => paletteEntryLists(sources).flat();

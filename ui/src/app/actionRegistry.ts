import { useMemo } from 'react';
import { QUEUE_KEY, SESSIONS_KEY, useOrchestrator, useQueue, useSessions } from '../api';
import type { Queue, SessionList } from '../api/types';
import {
  findSelectedSession,
  selectedSessionActions,
  sessionAndHandoffEntries,
  type PolledLists,
  type SelectionContext,
} from '../domains/sessions';
import { toggleThemeAction, type ThemeContext } from '../screens/appearance/themeAction';
import { commandKeys } from '../screens/command/commandKeys';
import { checkHealthAction } from '../screens/debug/healthAction';
import { orchestratorActions, type OrchestratorContext } from '../screens/orchestrator/orchestratorActions';
import type { Action, ActionRuntime, EntrySource } from '../shared/actions';
import { useUIStore } from '../state';
import { screensAt } from './screenTable';

// Everything the command palette offers and every key that acts without it, in the palette's order. Screens and
// domains describe their own actions; this registry only lists them, and the palette knows nothing but this list.

/** What the actions' labels and predicates read when the palette opens. */
export type PaletteContext = PolledLists & SelectionContext & OrchestratorContext & ThemeContext;

export type RegistryEntry = Action<PaletteContext> | EntrySource<PaletteContext>;

/** Alt and a number goes to a rail screen; every screen is an entry of the palette. */
function screenActions(): Action<PaletteContext>[] {
  const rail = screensAt('rail');
  return [...rail, ...screensAt('railFoot'), ...screensAt('settings')].map((screen) => {
    const railAt = rail.indexOf(screen as (typeof rail)[number]);
    return {
      name: screen.path,
      kind: 'screen',
      label: screen.title,
      detail: screen.path,
      keys: railAt >= 0 && railAt < 9 ? `Alt+${railAt + 1}` : undefined,
      keysLabel: `Go to ${screen.title}`,
      perform: (runtime) => runtime.navigate(screen.path),
    };
  });
}

const showShortcutsAction: Action = {
  name: 'show-shortcuts',
  keys: '?',
  label: 'Keyboard shortcuts',
  inPalette: false,
  perform: (runtime) => runtime.showShortcuts(),
};

export const ACTION_REGISTRY: readonly RegistryEntry[] = [
  ...selectedSessionActions,
  ...orchestratorActions,
  checkHealthAction,
  ...screenActions(),
  sessionAndHandoffEntries,
  toggleThemeAction,
  ...commandKeys,
  showShortcutsAction,
];

export const isEntrySource = (entry: RegistryEntry): entry is EntrySource<PaletteContext> => 'entries' in entry;

const NO_CONTEXT = { selectedSession: null, orchestratorEnabled: null, theme: 'dark' } as const;

/** The lists of entries built from what the service reports, as the palette shows them. */
export const polledEntryLists = (polled: PolledLists) =>
  ACTION_REGISTRY.filter(isEntrySource).flatMap((source) => source.entries({ ...polled, ...NO_CONTEXT }));

/** The palette's context while it is open: the polled lists, the selected session, the orchestrator and the theme. */
export function usePaletteContext(): PaletteContext {
  const { data: sessions } = useSessions();
  const selectedId = useUIStore((state) => state.selectedSession);
  const orchestratorEnabled = useOrchestrator({ polled: false }).state?.enabled ?? null;
  const { items: queue } = useQueue();
  const theme = useUIStore((state) => state.theme);
  const selectedSession = findSelectedSession(sessions, selectedId);
  return useMemo(
    () => ({ sessions, queue, selectedSession, theme, orchestratorEnabled }),
    [sessions, queue, selectedSession, theme, orchestratorEnabled],
  );
}

/** The context a key reads when pressed outside the palette: the cached answers, nothing fetched. */
export function cachedPaletteContext(runtime: ActionRuntime): PaletteContext {
  const sessions = runtime.readCached<SessionList>(SESSIONS_KEY);
  const ui = useUIStore.getState();
  return {
    sessions,
    queue: runtime.readCached<Queue>(QUEUE_KEY)?.items ?? [],
    selectedSession: findSelectedSession(sessions, ui.selectedSession),
    theme: ui.theme,
    orchestratorEnabled: null,
  };
}

import type { QueueItem, Session, SessionList } from '../../api/types';
import { keptFor } from '../../api';
import type { Action, EntrySource, PaletteItem } from '../../shared/actions';
import { useUIStore } from '../../state';
import { useHandoffDialogStore } from './handoffDialogStore';
import { selectionFor } from './pipeline';
import { sessionTitle } from './session';
import { isActionEnabled, SESSION_ACTIONS } from './sessionActionRules';
import { SessionActionPrompt } from './useSessionActionRunner';

/** What the session actions read: the session selected in the command centre. */
export interface SelectionContext {
  selectedSession: Session | null;
}

const showSession = (sessionId: string) =>
  useUIStore.setState({ selectedSession: sessionId, selectedHandoff: null, centerView: 'handoff' });

const selectedTitle = ({ selectedSession }: SelectionContext) => (selectedSession ? sessionTitle(selectedSession) : '');

/** Stop, restart and delete where they fit the selected session's status, then its terminal and its handoff. */
export const selectedSessionActions: Action<SelectionContext>[] = [
  ...SESSION_ACTIONS.map((look): Action<SelectionContext> => ({
    name: look.action,
    label: look.title,
    detail: selectedTitle,
    predicate: ({ selectedSession }) => !!selectedSession && isActionEnabled(look.action, selectedSession.status),
    perform: (runtime, { selectedSession }) => {
      if (!selectedSession) return;
      runtime.show((close) => <SessionActionPrompt session={selectedSession} look={look} onClose={close} />);
    },
  })),
  {
    name: 'show-terminal',
    label: 'Show terminal',
    detail: selectedTitle,
    predicate: ({ selectedSession }) => !!selectedSession,
    perform: (runtime, { selectedSession }) => {
      if (!selectedSession) return;
      showSession(selectedSession.session_id);
      runtime.navigate('/command');
    },
  },
  {
    name: 'view-handoff',
    label: 'View handoff',
    detail: selectedTitle,
    predicate: ({ selectedSession }) => !!selectedSession,
    perform: (runtime, { selectedSession }) => {
      if (!selectedSession) return;
      showSession(selectedSession.session_id);
      useHandoffDialogStore.getState().open(selectedSession.session_id);
      runtime.navigate('/command');
    },
  },
];

const sessionEntry = (session: Session): PaletteItem => ({
  id: `session:${session.session_id}`,
  title: sessionTitle(session),
  detail: `${session.project} / ${session.service} · ${session.status}`,
  kind: 'session',
  run: (runtime) => {
    showSession(session.session_id);
    runtime.navigate('/command');
  },
});

const handoffEntry = (item: QueueItem): PaletteItem => ({
  id: `handoff:${item.id}`,
  title: item.slug,
  detail: `${item.project} / ${item.service} · ${item.phase}`,
  kind: 'handoff',
  run: (runtime) => {
    useUIStore.setState(selectionFor(item));
    runtime.navigate('/command');
  },
});

// The palette builds its entries at each opening. The polled lists keep their identity while the service's answer
// stays the same, so the thousands of session and handoff entries are built once per answer, not per opening.
const sessionEntriesOf = keptFor((sessions: SessionList) => [...sessions.active, ...sessions.recent].map(sessionEntry));
const handoffEntriesOf = keptFor((queue: readonly QueueItem[]) => queue.map(handoffEntry));

/** The polled lists an entry source reads. */
export interface PolledLists {
  sessions: SessionList | undefined;
  queue: readonly QueueItem[];
}

/** Every session, then every handoff, in lists kept per service answer. */
export const sessionAndHandoffEntries: EntrySource<PolledLists> = {
  name: 'sessions-and-handoffs',
  entries: ({ sessions, queue }) => [sessions ? sessionEntriesOf(sessions) : [], handoffEntriesOf(queue)],
};

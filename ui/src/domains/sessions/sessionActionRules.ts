// The session actions (stop, restart, delete): when each is offered and what its confirmation asks.

import { isLive } from './session';

export type SessionAction = 'stop' | 'restart' | 'delete';

export interface SessionActionLook {
  action: SessionAction;
  label: string;
  icon: string;
  /** The colour of the action's tile and button, as a design token. */
  colour: string;
  title: string;
  text: string;
  /** The word to type before the action may go ahead; null asks for no typing. */
  confirmWord: string | null;
}

export const SESSION_ACTIONS: readonly SessionActionLook[] = [
  {
    action: 'stop',
    label: 'Stop',
    icon: 'pause',
    colour: 'var(--warn)',
    title: 'Stop session',
    text: 'This will kill the running session. The agent will stop immediately.',
    confirmWord: null,
  },
  {
    action: 'restart',
    label: 'Restart',
    icon: 'retry',
    colour: 'var(--accent)',
    title: 'Restart session',
    text: 'This will restart the failed session with a fresh agent.',
    confirmWord: null,
  },
  {
    action: 'delete',
    label: 'Delete',
    icon: 'trash',
    colour: 'var(--bad)',
    title: 'Delete session',
    text: 'This will permanently remove this session and its handoff files.',
    confirmWord: 'delete',
  },
];

/** Stop is for a live session, restart for one that failed or timed out, delete for any that is not live. */
export function isActionEnabled(action: SessionAction, status: string): boolean {
  const live = isLive(status);
  switch (action) {
    case 'stop':
      return live;
    case 'restart':
      return status === 'failed' || status === 'timed_out';
    case 'delete':
      return !live;
  }
}

/** Whether the typed text lets the action go ahead: it must equal the confirm word in any case, and nothing more. */
export function isConfirmed(confirmWord: string | null, typed: string): boolean {
  return confirmWord === null || typed.toLowerCase() === confirmWord.toLowerCase();
}

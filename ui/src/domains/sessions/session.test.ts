import { describe, expect, it } from 'vitest';
import type { Session, SessionList } from '../../api/types';
import { findSelectedSession, sessionTitle } from './session';

const session = (session_id: string, status: Session['status'], handoff_slugs: string[] = []): Session => ({
  session_id,
  status,
  project: 'shop',
  service: 'web',
  model: 'opus',
  handoff_slugs,
  started_at: '2025-01-01T00:00:00Z',
  tmux_session: `vyre-${session_id}`,
  tmux_window: 0,
});

describe('selected session', () => {
  const stale = session('S1', 'completed');
  const current = session('S1', 'running');
  const list: SessionList = { active: [current], recent: [stale, session('S2', 'failed')] };

  it.each<[string, SessionList | undefined, string | null, Session | undefined]>([
    ['prefers the active record over a recent one with the same id', list, 'S1', current],
    ['falls back to the recent sessions', list, 'S2', list.recent[1]],
    ['selects nothing for a session the service no longer reports', list, 'gone', undefined],
    ['selects nothing without a selection', list, null, undefined],
    ['selects nothing before the list arrives', undefined, 'S1', undefined],
  ])('%s', (_case, sessions, id, expected) => {
    expect(findSelectedSession(sessions, id)).toBe(expected ?? null);
  });

  it.each<[string[], string, string]>([
    [['fix-login', 'other'], '0123456789ab', 'fix-login'],
    [[], '0123456789ab', '01234567'],
    [[], 'abc', 'abc'],
  ])('title from handoffs %j and id %s is %s', (slugs, id, title) => {
    expect(sessionTitle({ handoff_slugs: slugs, session_id: id })).toBe(title);
  });
});

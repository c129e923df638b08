import { act, cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useHandoffDialogStore } from '../../domains/sessions';
import { useAuthStore, useUIStore } from '../../state';
import { renderRoute } from '../../testing/renderRoute';
import { testSession } from '../../testing/sessionFixture';

// The whole command centre over a service whose answers lack lists it is expected to send: a missing list is an
// empty one, never the error screen.

const session = testSession({ status: 'completed' });

let sessionsAnswer: unknown;
let documentAnswers: Response[];

beforeEach(() => {
  localStorage.clear();
  useHandoffDialogStore.setState({ sessionId: null });
  useUIStore.setState({ ...useUIStore.getInitialState(), selectedSession: 'sess-1', centerView: 'handoff' }, true);
  useAuthStore.setState({ ...useAuthStore.getInitialState(), clerkUserId: 'user_2abc', setupComplete: true }, true);
  documentAnswers = [];
  vi.stubEnv('VITE_API_URL', '');
  vi.stubGlobal(
    'fetch',
    vi.fn(async (input: RequestInfo | URL) => {
      const path = String(input);
      if (path === '/api/sessions/') return Response.json(sessionsAnswer);
      const answer = Response.json({});
      if (path.startsWith('/api/handoff-content/')) documentAnswers.push(answer);
      return answer;
    }),
  );
});

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.unstubAllEnvs();
});

describe('command centre over answers without their lists', () => {
  it.each([
    ['no lists at all', {}, false],
    ['lists that are null', { active: null, recent: null }, false],
    ['the session among the recent ones, no active list', { recent: [session] }, true],
    ['the session among the active ones, no recent list', { active: [session] }, true],
  ])('%s', async (_case, answer, found) => {
    sessionsAnswer = answer;
    renderRoute('/command');
    await waitFor(() => expect(vi.mocked(fetch)).toHaveBeenCalledWith('/api/sessions/'));
    if (found) {
      expect(await screen.findByText('fix-login')).toBeTruthy();
    } else {
      await waitFor(() => expect(screen.getByText('Select a handoff session')).toBeTruthy());
    }
    expect(screen.queryByText('Something went wrong')).toBeNull();
  });

  it.each([
    ['the handoff dialog', 'handoff'],
    ['the code graph', 'graph'],
  ] as const)('%s over a document answer without handoffs', async (_case, view) => {
    sessionsAnswer = { active: [session], recent: [] };
    useUIStore.setState({ centerView: view });
    renderRoute('/command');
    if (view === 'handoff') fireEvent.click(await screen.findByRole('button', { name: 'View handoff' }));
    await waitFor(() => expect(documentAnswers.some((answer) => answer.bodyUsed)).toBe(true));
    await act(async () => {});
    expect(screen.queryByText('Something went wrong')).toBeNull();
    if (view === 'handoff') expect(screen.queryByText('Loading handoff content...')).toBeNull();
  });
});

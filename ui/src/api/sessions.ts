import { readerOfLists } from './answerLists';
import { getJson, segment, sendOnly } from './http';
import type { SessionList, SessionPane } from './types';

const sessionListOf = readerOfLists<SessionList>(['active', 'recent']);

export const getSessions = async (): Promise<SessionList> => sessionListOf(await getJson('/api/sessions/'));

export const getSessionPane = (sessionId: string): Promise<SessionPane> =>
  getJson(`/api/sessions/${segment(sessionId)}/pane`);

/** Stops a live session, or restarts a failed one; the answer is not read. */
export const killSession = (sessionId: string): Promise<void> =>
  sendOnly('DELETE', `/api/sessions/${segment(sessionId)}`);

export const removeSession = (sessionId: string): Promise<void> =>
  sendOnly('DELETE', `/api/sessions/${segment(sessionId)}/remove`);

import useSWR, { preload } from 'swr';
import { getQueue } from './handoffs';
import { changesKey, QUEUE_KEY, SESSIONS_KEY } from './keys';
import { pollingRules } from './pollingRules';
import { getSessions } from './sessions';
import type { ChangeSummary, Queue, QueueItem, SessionList } from './types';
import { getChanges } from './workspaces';

const SESSIONS_REFRESH_MS = 5000;
const QUEUE_REFRESH_MS = 5000;
const CHANGES_REFRESH_MS = 10000;

const NO_ITEMS: QueueItem[] = [];

export function useSessions() {
  const { data, error, isLoading, mutate } = useSWR<SessionList, Error>(SESSIONS_KEY, getSessions, {
    ...pollingRules,
    refreshInterval: SESSIONS_REFRESH_MS,
  });
  return { data, error, isLoading, mutate };
}

const getWholeQueue = () => getQueue();

export function useQueue() {
  const { data, error, isLoading, mutate } = useSWR(QUEUE_KEY, getWholeQueue, {
    ...pollingRules,
    refreshInterval: QUEUE_REFRESH_MS,
  });
  return { items: data?.items ?? NO_ITEMS, error: error as Error | undefined, isLoading, mutate };
}

/** Changes of one service; nothing is fetched while either name is empty. */
export function useChanges(project: string, service: string) {
  const { data, error, isLoading, mutate } = useSWR<ChangeSummary, Error>(
    changesKey(project, service),
    () => getChanges(project, service),
    { ...pollingRules, refreshInterval: CHANGES_REFRESH_MS },
  );
  return { data, error, isLoading, mutate };
}

/**
 * The sessions and queue as last polled, without asking the service or starting a poll: for work done ahead of
 * need while some screen polls them. Nothing until a poll has answered.
 */
export function useLastPolled(): { sessions: SessionList | undefined; queue: readonly QueueItem[] } {
  const { data: sessions } = useSWR<SessionList>(SESSIONS_KEY, null);
  const { data: queue } = useSWR<Queue>(QUEUE_KEY, null);
  return { sessions, queue: queue?.items ?? NO_ITEMS };
}

/**
 * Asks for the sessions and the queue now, for a screen about to poll them: its first poll takes these answers
 * instead of asking again. A failed answer is left for that poll to report.
 */
export function preloadPolledLists(): void {
  const ignore = () => undefined;
  preload(SESSIONS_KEY, getSessions).catch(ignore);
  preload(QUEUE_KEY, getWholeQueue).catch(ignore);
}

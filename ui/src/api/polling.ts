import { useEffect } from 'react';
import useSWR, { preload } from 'swr';
import { internetReachable } from './connectivity';
import { getCuratedModels } from './downloadServer';
import { getQueue } from './handoffs';
import { getInbox, type InboxAnswer } from './inbox';
import {
  changesKey,
  CURATED_MODELS_KEY,
  INBOX_KEY,
  INTERNET_KEY,
  MODE_TUNNEL_KEY,
  ORCHESTRATOR_KEY,
  QUEUE_KEY,
  SESSIONS_KEY,
} from './keys';
import { getOrchestrator, type EngineState } from './orchestrator';
import { pollingRules } from './pollingRules';
import { getSessions } from './sessions';
import { modeTunnelTrouble } from './tunnels';
import type { ChangeSummary, Queue, QueueItem, SessionList } from './types';
import { getChanges } from './workspaces';

const SESSIONS_REFRESH_MS = 5000;
const QUEUE_REFRESH_MS = 5000;
const CHANGES_REFRESH_MS = 10000;
const INBOX_REFRESH_MS = 10000;
export const ENGINE_REFRESH_MS = 10_000;
export const ONLINE_PROBE_INTERVAL_MS = 30000;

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

/**
 * The inbox, polled every 10 s while anything shows it: one poll for the bell and the notifications screen. A failed
 * poll keeps what the last one brought. `mutate` changes the cached inbox for every user at once.
 */
export function useInbox() {
  const { data, mutate } = useSWR<InboxAnswer, Error>(INBOX_KEY, getInbox, {
    ...pollingRules,
    refreshInterval: INBOX_REFRESH_MS,
  });
  return { inbox: data ?? null, mutate };
}

/**
 * The orchestrator's state, every 10 s while `polled` (once otherwise). A failed load keeps the last state;
 * `loaded` turns true after the first attempt whatever its outcome.
 */
export function useOrchestrator({ polled }: { polled: boolean }) {
  const { data, error, mutate } = useSWR<EngineState, Error>(ORCHESTRATOR_KEY, getOrchestrator, {
    ...pollingRules,
    refreshInterval: polled ? ENGINE_REFRESH_MS : 0,
  });
  return { state: data ?? null, loaded: data !== undefined || error !== undefined, reload: mutate };
}

// The probe judges the way out, so it goes on whatever the browser's flag says; its own online and offline events
// change the answer at once, until the next probe.
const INTERNET_PROBE = {
  refreshInterval: ONLINE_PROBE_INTERVAL_MS,
  refreshWhenHidden: false,
  refreshWhenOffline: true,
  revalidateOnFocus: false,
  revalidateOnReconnect: false,
  shouldRetryOnError: false,
};

/** Whether the internet is reachable (not whether the API service is): probed now and every 30 s. */
export function useOnline(): boolean {
  const { data, mutate } = useSWR(INTERNET_KEY, internetReachable, INTERNET_PROBE);
  useEffect(() => {
    const wentOnline = () => void mutate(true, { revalidate: false });
    const wentOffline = () => void mutate(false, { revalidate: false });
    window.addEventListener('online', wentOnline);
    window.addEventListener('offline', wentOffline);
    return () => {
      window.removeEventListener('online', wentOnline);
      window.removeEventListener('offline', wentOffline);
    };
  }, [mutate]);
  return data ?? true;
}

const MODE_TUNNEL_REFRESH_MS = 5000;

/**
 * Why the connection mode's SSH tunnel is down, or null when it is up or the mode is reached directly: then a
 * service that does not answer is offline, not cut off.
 */
export function useModeTunnelTrouble(): string | null {
  const { data } = useSWR(MODE_TUNNEL_KEY, modeTunnelTrouble, {
    ...pollingRules,
    refreshInterval: MODE_TUNNEL_REFRESH_MS,
  });
  return data ?? null;
}

/**
 * The download server's curated model list, fetched now and every `intervalMs` while the caller is shown (not on
 * focus: it changes rarely). `onFetched` sees every answer, the same list again included.
 */
export function useCuratedModels(intervalMs: number, onFetched: (document: unknown) => void) {
  const { isValidating } = useSWR(CURATED_MODELS_KEY, getCuratedModels, {
    ...pollingRules,
    refreshInterval: intervalMs,
    revalidateOnFocus: false,
    onSuccess: onFetched,
  });
  return { fetching: isValidating };
}

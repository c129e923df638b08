import { useCallback, useEffect, useRef, useState } from 'react';
import { getJson, segment, sendJsonOnly, sendOnly } from './http';

export type InboxItemId = string | number;

export interface InboxItem {
  id: InboxItemId;
  type: string;
  title: string;
  body: string;
  project: string;
  service: string;
  created_at: string;
  read: boolean;
}

export interface InboxAnswer {
  items: InboxItem[];
  unread: number;
}

export interface ChannelFlags {
  ui?: boolean;
  tg?: boolean;
  [other: string]: unknown;
}

/** Which channels each event kind raises notifications on, keyed by event kind. */
export type NotificationConfig = Record<string, ChannelFlags>;

const INBOX_REFRESH_MS = 10000;

/** The inbox as the service sends it, with missing fields read as empty. */
export async function getInbox(): Promise<InboxAnswer> {
  const answer = await getJson<Partial<InboxAnswer> | null>('/api/inbox');
  return {
    items: Array.isArray(answer?.items) ? answer.items : [],
    unread: typeof answer?.unread === 'number' ? answer.unread : 0,
  };
}

/** Each of these settles once the request completed, whatever its status; it fails only when it cannot be sent. */
export const markInboxRead = (ids: InboxItemId[]): Promise<void> => sendJsonOnly('PUT', '/api/inbox/read', { ids });
export const markInboxAllRead = (): Promise<void> => sendOnly('PUT', '/api/inbox/read-all');
export const deleteInboxItem = (id: InboxItemId): Promise<void> => sendOnly('DELETE', `/api/inbox/${segment(String(id))}`);
export const saveNotificationConfig = (config: NotificationConfig): Promise<void> =>
  sendJsonOnly('PUT', '/api/notifications/config', { config });

export async function getNotificationConfig(): Promise<NotificationConfig> {
  const answer = await getJson<unknown>('/api/notifications/config');
  return typeof answer === 'object' && answer !== null && !Array.isArray(answer) ? (answer as NotificationConfig) : {};
}

/**
 * Polls the inbox now and every 10 s while the caller is mounted; each caller keeps its own copy. A failed poll
 * keeps what the last one brought. `onPoll` sees every successful answer, in order.
 */
export function useInboxPoll(onPoll?: (answer: InboxAnswer) => void) {
  const [inbox, setInbox] = useState<InboxAnswer | null>(null);
  const onPollRef = useRef(onPoll);
  useEffect(() => {
    onPollRef.current = onPoll;
  });
  const mounted = useRef(true);

  const poll = useCallback(async () => {
    try {
      const answer = await getInbox();
      if (!mounted.current) return;
      setInbox(answer);
      onPollRef.current?.(answer);
    } catch {
      // The previous lists stay; the next poll tries again.
    }
  }, []);

  useEffect(() => {
    mounted.current = true;
    void poll();
    const timer = setInterval(() => void poll(), INBOX_REFRESH_MS);
    return () => {
      mounted.current = false;
      clearInterval(timer);
    };
  }, [poll]);

  return { inbox, setInbox, poll };
}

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
export const deleteInboxItem = (id: InboxItemId): Promise<void> =>
  sendOnly('DELETE', `/api/inbox/${segment(String(id))}`);
export const saveNotificationConfig = (config: NotificationConfig): Promise<void> =>
  sendJsonOnly('PUT', '/api/notifications/config', { config });

export async function getNotificationConfig(): Promise<NotificationConfig> {
  const answer = await getJson<unknown>('/api/notifications/config');
  return typeof answer === 'object' && answer !== null && !Array.isArray(answer) ? (answer as NotificationConfig) : {};
}

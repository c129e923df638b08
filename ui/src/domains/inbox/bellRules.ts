import type { InboxItem, InboxItemId } from '../../api';
import { notificationLook } from './notificationTypes';

// The bell's rules: its badge, its rows, and what a poll sets off (the alert sound, the desktop notification).

export function badgeText(unread: number): string | null {
  if (unread <= 0) return null;
  return unread > 99 ? '99+' : String(unread);
}

/** How long ago `createdAt` was, from whole seconds: "just now", minutes, hours, then days. */
export function ageText(createdAt: string, now: number): string {
  const seconds = Math.floor((now - Date.parse(createdAt)) / 1000);
  if (!(seconds >= 60)) return 'just now';
  if (seconds < 3600) return `${Math.floor(seconds / 60)}m ago`;
  if (seconds < 86400) return `${Math.floor(seconds / 3600)}h ago`;
  return `${Math.floor(seconds / 86400)}d ago`;
}

export interface TypeTile {
  icon: string;
  colour: string;
}

export function typeTile(type: string): TypeTile {
  const { icon, colour } = notificationLook(type);
  return { icon, colour };
}

/** "project / service", "project", or nothing when the item names no project. */
export function whereText(item: Pick<InboxItem, 'project' | 'service'>): string {
  if (!item.project) return '';
  return item.service ? `${item.project} / ${item.service}` : item.project;
}

export interface PollMemory {
  /** The unread count at the previous poll; 0 before the first. */
  unread: number;
  /** The ids of the unread items at the previous poll; none before the first. */
  unreadIds: ReadonlySet<string>;
}

export const FIRST_POLL: PollMemory = { unread: 0, unreadIds: new Set() };

/**
 * The memory before a page's first poll: no count yet (so the alert sounds for any unread item, as on every start),
 * but the unread items already taken as new before the page was loaded, so that none is notified again.
 */
export const firstPollAfter = (remembered: Iterable<string>): PollMemory => ({
  unread: 0,
  unreadIds: new Set(remembered),
});

/**
 * Only the newest unread items are followed, so the memory stays small even if thousands are unread. Older ones are
 * never taken as new: each poll would otherwise find them new again.
 */
const FOLLOWED_UNREAD = 1000;

export interface PollOutcome {
  memory: PollMemory;
  /** The unread count grew since the previous poll. */
  grew: boolean;
  /** Unread items that the previous poll did not list as unread, in the order received. */
  fresh: InboxItem[];
}

const idKey = (id: InboxItemId) => String(id);

export function afterPoll(previous: PollMemory, items: readonly InboxItem[], unread: number): PollOutcome {
  const unreadItems = items.filter((item) => !item.read).slice(0, FOLLOWED_UNREAD);
  return {
    memory: { unread, unreadIds: new Set(unreadItems.map((item) => idKey(item.id))) },
    grew: unread > previous.unread,
    fresh: unreadItems.filter((item) => !previous.unreadIds.has(idKey(item.id))),
  };
}

export interface DesktopNotice {
  title: string;
  body: string;
}

const LISTED_IN_SUMMARY = 3;

/** One desktop notification for what a poll brought: the item itself, or a summary of several. */
export function desktopNotice(fresh: readonly InboxItem[]): DesktopNotice | null {
  const [first] = fresh;
  if (!first) return null;
  if (fresh.length === 1) {
    const where = whereText(first);
    return { title: first.title, body: where ? `${first.body}\n${where}` : first.body };
  }
  const listed = fresh.slice(0, LISTED_IN_SUMMARY).map((item) => {
    const where = whereText(item);
    return where ? `${item.title} (${where})` : item.title;
  });
  const more = fresh.length - listed.length;
  if (more > 0) listed.push(`and ${more} more`);
  return { title: `${fresh.length} new notifications`, body: listed.join('\n') };
}

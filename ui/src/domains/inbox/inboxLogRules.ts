import type { InboxItem } from '../../api';
import type { Tone } from '../../shared';
import { notificationLook } from './notificationTypes';

// The notifications log's rules: which items show, and how each row reads.

export type ReadFilter = 'all' | 'unread' | 'read';

export const READ_FILTERS: readonly { value: ReadFilter; label: string }[] = [
  { value: 'all', label: 'All' },
  { value: 'unread', label: 'Unread' },
  { value: 'read', label: 'Read' },
];

function passesFilter(item: InboxItem, filter: ReadFilter): boolean {
  if (filter === 'unread') return !item.read;
  if (filter === 'read') return item.read;
  return true;
}

function matchesSearch(item: InboxItem, search: string): boolean {
  if (!search) return true;
  const wanted = search.toLowerCase();
  return [item.title, item.body, item.project, item.service].some((text) =>
    (text ?? '').toLowerCase().includes(wanted),
  );
}

export function shownItems(items: readonly InboxItem[], filter: ReadFilter, search: string): InboxItem[] {
  return items.filter((item) => passesFilter(item, filter) && matchesSearch(item, search));
}

export function countText(shown: number, loaded: number): string {
  return `${shown} of ${loaded} notifications`;
}

export interface TypeBadge {
  text: string;
  tone: Tone;
}

export function typeBadge(type: string): TypeBadge {
  const { badge, tone } = notificationLook(type);
  return { text: badge, tone };
}

const two = (value: number) => String(value).padStart(2, '0');

/** The local time of day as HH:MM:SS, or nothing when the timestamp cannot be read. */
export function timeOfDay(createdAt: string): string {
  const when = new Date(createdAt);
  if (Number.isNaN(when.getTime())) return '';
  return `${two(when.getHours())}:${two(when.getMinutes())}:${two(when.getSeconds())}`;
}

/** The service, or the project when the item names no service. */
export function serviceText(item: Pick<InboxItem, 'project' | 'service'>): string {
  return item.service || item.project || '';
}

import type { InboxItem } from '../../api';
import type { Tone } from '../../shared';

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
  return [item.title, item.body, item.project, item.service].some((text) => (text ?? '').toLowerCase().includes(wanted));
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

const BADGES: Record<string, TypeBadge> = {
  session_completed: { text: 'Success', tone: 'ok' },
  session_failed: { text: 'Error', tone: 'bad' },
  session_timed_out: { text: 'Warning', tone: 'warn' },
  daily_summary: { text: 'Info', tone: 'run' },
};

export function typeBadge(type: string): TypeBadge {
  return BADGES[type] ?? { text: 'Info', tone: 'neutral' };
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

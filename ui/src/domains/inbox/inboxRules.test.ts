import { describe, expect, it } from 'vitest';
import type { InboxItem, NotificationConfig } from '../../api';
import { withInboxFlipped } from './channelConfig';
import { countText, serviceText, shownItems, timeOfDay, typeBadge, type ReadFilter } from './inboxLogRules';

const item = (id: number, fields: Partial<InboxItem>): InboxItem => ({
  id,
  type: 'session_completed',
  title: '',
  body: '',
  project: '',
  service: '',
  created_at: '2026-03-01T10:00:00Z',
  read: false,
  ...fields,
});

const LOG = [
  item(1, { title: 'Deployed', service: 'API', read: true }),
  item(2, { title: 'Done', body: 'A rapid fix landed' }),
  item(3, { title: 'Failed', body: 'Timeout', project: 'Northwind' }),
  item(4, { title: 'Digest', body: 'nothing', read: true }),
];

describe('log filter and search', () => {
  it.each([
    ['all, no search', 'all', '', [1, 2, 3, 4]],
    ['unread', 'unread', '', [2, 3]],
    ['read', 'read', '', [1, 4]],
    ['"api" matches a service in capitals and a body word', 'all', 'api', [1, 2]],
    ['search inside the project, any case', 'all', 'NORTH', [3]],
    ['search in titles', 'all', 'digest', [4]],
    ['search and filter together', 'unread', 'api', [2]],
    ['no match', 'all', 'zzz', []],
  ] as [string, ReadFilter, string, number[]][])('%s', (_case, filter, search, ids) => {
    expect(shownItems(LOG, filter, search).map((one) => one.id)).toEqual(ids);
  });

  it('reads "0 of N" when the read filter finds nothing', () => {
    const unreadOnly = LOG.filter((one) => !one.read);
    expect(countText(shownItems(unreadOnly, 'read', '').length, unreadOnly.length)).toBe('0 of 2 notifications');
  });
});

describe('log rows', () => {
  it.each([
    ['session_completed', 'Success', 'ok'],
    ['session_failed', 'Error', 'bad'],
    ['session_timed_out', 'Warning', 'warn'],
    ['daily_summary', 'Info', 'run'],
    ['something_new', 'Info', 'neutral'],
  ])('badge of %s', (type, text, tone) => {
    expect(typeBadge(type)).toEqual({ text, tone });
  });

  it.each([
    ['service', { project: 'p', service: 's' }, 's'],
    ['project without a service', { project: 'p', service: '' }, 'p'],
    ['neither', { project: '', service: '' }, ''],
  ])('service column: %s', (_case, fields, text) => {
    expect(serviceText(fields)).toBe(text);
  });

  it('shows the local time of day with two digits each, and nothing for an unreadable time', () => {
    const local = new Date(2026, 2, 1, 7, 5, 9).toISOString();
    expect(timeOfDay(local)).toBe('07:05:09');
    expect(timeOfDay('not a time')).toBe('');
  });
});

describe('channel switch', () => {
  const received: NotificationConfig = {
    session_completed: { ui: true, tg: false },
    session_failed: { ui: false, tg: true, quiet_hours: '22-07' },
  };

  it.each([
    ['turns a kind off, keeping its other channel', 'session_completed', { ui: false, tg: false }],
    [
      'turns a kind on, keeping its other channel and unknown flags',
      'session_failed',
      { ui: true, tg: true, quiet_hours: '22-07' },
    ],
    ['creates a missing kind with the interface channel on', 'daily_summary', { ui: true, tg: false }],
  ])('%s', (_case, kind, entry) => {
    const sent = withInboxFlipped(received, kind);
    expect(sent).toEqual({ ...received, [kind]: entry });
  });

  it('leaves the configuration it was given as it was', () => {
    const before = structuredClone(received);
    withInboxFlipped(received, 'session_failed');
    expect(received).toEqual(before);
  });
});

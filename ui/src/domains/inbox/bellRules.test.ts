import { describe, expect, it } from 'vitest';
import type { InboxItem } from '../../api';
import { afterPoll, ageText, badgeText, desktopNotice, FIRST_POLL, firstPollAfter, typeTile } from './bellRules';

const item = (id: number, fields: Partial<InboxItem> = {}): InboxItem => ({
  id,
  type: 'session_completed',
  title: `Title ${id}`,
  body: `Body ${id}`,
  project: '',
  service: '',
  created_at: '2026-03-01T10:00:00Z',
  read: false,
  ...fields,
});

describe('badge', () => {
  it.each([
    [0, null],
    [-1, null],
    [1, '1'],
    [99, '99'],
    [100, '99+'],
    [2500, '99+'],
  ])('%i unread reads %s', (unread, text) => {
    expect(badgeText(unread)).toBe(text);
  });
});

describe('age', () => {
  const now = Date.parse('2026-03-01T12:00:00Z');
  const before = (seconds: number) => new Date(now - seconds * 1000).toISOString();
  it.each([
    ['a moment ago', before(0), 'just now'],
    ['59 s', before(59), 'just now'],
    ['one minute', before(60), '1m ago'],
    ['59 min 59 s', before(3599), '59m ago'],
    ['one hour', before(3600), '1h ago'],
    ['23 h 59 min', before(86399), '23h ago'],
    ['one day', before(86400), '1d ago'],
    ['ten days', before(864000), '10d ago'],
    ['in the future', before(-120), 'just now'],
    ['unreadable', 'yesterday-ish', 'just now'],
  ])('%s', (_case, createdAt, text) => {
    expect(ageText(createdAt, now)).toBe(text);
  });
});

describe('type tile', () => {
  it.each([
    ['session_completed', 'check', 'var(--ok)'],
    ['session_failed', 'x', 'var(--bad)'],
    ['session_timed_out', 'x', 'var(--bad)'],
    ['daily_summary', 'activity', 'var(--accent)'],
    ['deploy_started', 'bell', 'var(--text-2)'],
  ])('%s', (type, icon, colour) => {
    expect(typeTile(type)).toEqual({ icon, colour });
  });
});

describe('what a poll sets off', () => {
  // Each step: the items of a poll and its unread count; whether the count grew (the sound) and which items are new.
  it.each([
    { name: 'the first poll with unread items', polls: [[[item(1), item(2)], 2]], grew: true, fresh: [1, 2] },
    { name: 'the first poll with nothing unread', polls: [[[item(1, { read: true })], 0]], grew: false, fresh: [] },
    {
      name: 'a new item',
      polls: [
        [[item(1)], 1],
        [[item(2), item(1)], 2],
      ],
      grew: true,
      fresh: [2],
    },
    {
      name: 'the same count again',
      polls: [
        [[item(1)], 1],
        [[item(1)], 1],
      ],
      grew: false,
      fresh: [],
    },
    {
      name: 'a smaller count',
      polls: [
        [[item(1), item(2)], 2],
        [[item(1)], 1],
      ],
      grew: false,
      fresh: [],
    },
    {
      name: 'one read and one new: same count, one new item',
      polls: [
        [[item(1)], 1],
        [[item(2), item(1, { read: true })], 1],
      ],
      grew: false,
      fresh: [2],
    },
    {
      name: 'ids compared as text',
      polls: [
        [[item(1)], 1],
        [[item(2), { ...item(1), id: '1' }], 2],
      ],
      grew: true,
      fresh: [2],
    },
  ] as { name: string; polls: [InboxItem[], number][]; grew: boolean; fresh: number[] }[])(
    '$name',
    ({ polls, grew, fresh }) => {
      let memory = FIRST_POLL;
      let last = afterPoll(memory, [], 0);
      for (const [items, unread] of polls) {
        last = afterPoll(memory, items, unread);
        memory = last.memory;
      }
      expect(last.grew).toBe(grew);
      expect(last.fresh.map((one) => one.id)).toEqual(fresh);
    },
  );
});

describe('the memory kept across page loads', () => {
  it('starts from the items taken as new before, and still sounds the alert for any unread item', () => {
    const outcome = afterPoll(firstPollAfter(['1', '2']), [item(3), item(2), item(1)], 3);
    expect([outcome.grew, outcome.fresh.map((one) => one.id)]).toEqual([true, [3]]);
  });

  it('follows only the newest thousand unread items, and finds none of the others new at a later poll', () => {
    const many = Array.from({ length: 1500 }, (_, at) => item(1500 - at));
    const first = afterPoll(FIRST_POLL, many, many.length);
    expect([first.fresh.length, first.memory.unreadIds.size]).toEqual([1000, 1000]);
    expect(afterPoll(first.memory, many, many.length).fresh).toEqual([]);
  });
});

describe('desktop notification', () => {
  it.each([
    { name: 'nothing new', items: [], notice: null },
    {
      name: 'one item: its title, its body and where',
      items: [item(1, { title: 'Session completed', body: 'All tests pass', project: 'northwind', service: 'api' })],
      notice: { title: 'Session completed', body: 'All tests pass\nnorthwind / api' },
    },
    { name: 'one item without a project', items: [item(1)], notice: { title: 'Title 1', body: 'Body 1' } },
    {
      name: 'several items summed up',
      items: [item(1, { project: 'northwind' }), item(2)],
      notice: { title: '2 new notifications', body: 'Title 1 (northwind)\nTitle 2' },
    },
    {
      name: 'many items: the first three and how many more',
      items: [1, 2, 3, 4, 5].map((id) => item(id)),
      notice: { title: '5 new notifications', body: 'Title 1\nTitle 2\nTitle 3\nand 2 more' },
    },
  ])('$name', ({ items, notice }) => {
    expect(desktopNotice(items)).toEqual(notice);
  });
});

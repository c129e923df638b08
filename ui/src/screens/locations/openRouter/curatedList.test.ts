import { describe, expect, it } from 'vitest';
import { curatedChange, curatedListOf, nextRefreshText } from './curatedList';

const answer = curatedListOf({
  hash: 'h2',
  updated: '2025-06-01',
  recommended: [
    { id: 'x/one:free', name: 'One' },
    { id: 'x/two:free', name: 'Two' },
  ],
});
if (!answer) throw new Error('the sample list is readable');
const list = answer;

describe('a curated list replaces the chain once per hash', () => {
  it.each([
    ['a new hash', 'h1', false, true],
    ['the stored hash', 'h2', false, false],
    ['the stored hash with Refresh', 'h2', true, true],
  ])('%s', (_, storedHash, force, replaces) => {
    const change = curatedChange(list, storedHash, force);
    expect(change !== null).toBe(replaces);
    if (change) {
      expect(change).toEqual({
        curatedHash: 'h2',
        models: [
          { id: 'x/one:free', name: 'One', priority: 1, enabled: true },
          { id: 'x/two:free', name: 'Two', priority: 2, enabled: true },
        ],
      });
    }
  });

  it('counts a document without a hash or a list as no answer, and drops malformed entries', () => {
    expect(curatedListOf({ recommended: [] })).toBeNull();
    expect(curatedListOf('<html>')).toBeNull();
    expect(curatedListOf({ hash: 'h', recommended: [{ id: 'ok', name: 'Ok' }, { id: 3 }] })?.recommended).toEqual([
      { id: 'ok', name: 'Ok' },
    ]);
  });
});

describe('the countdown to the next refresh', () => {
  const fetchedAt = 1_700_000_000_000;
  it.each([
    ['just fetched', 0, '60m 00s'],
    ['after 55 s', 55_000, '59m 05s'],
    ['under a second left', 3_599_001, '0m 00s'],
    ['one second left', 3_599_000, '0m 01s'],
    ['the hour is over', 3_600_000, '0m 00s'],
    ['long past the hour', 9_000_000, '0m 00s'],
  ])('%s', (_, elapsed, text) => {
    expect(nextRefreshText(fetchedAt, fetchedAt + elapsed)).toBe(text);
  });
});

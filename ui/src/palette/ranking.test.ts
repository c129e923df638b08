import { describe, expect, it } from 'vitest';
import { rankEntries, rankEntryLists, usedRecently, type PaletteEntry } from './ranking';

const entry = (id: string, title: string, detail = ''): PaletteEntry => ({ id, title, detail, kind: 'handoff' });
const ENTRIES = [
  entry('h1', 'add-rate-limiting', 'northwind / api'),
  entry('h2', 'rate-limit-config', 'atlas / gateway'),
  entry('h3', 'orders-export-csv', 'northwind / api'),
  entry('h4', 'rate', 'atlas / billing'),
  entry('h5', 'refresh-tokens', 'northwind / api'),
];
const titles = (query: string, recent: string[] = []) => rankEntries(ENTRIES, query, recent).map((found) => found.title);

describe('palette ranking', () => {
  it.each<[string, string, string[], string[]]>([
    ['an exact match first, then a prefix, then a word inside', 'rate', [], ['rate', 'rate-limit-config', 'add-rate-limiting']],
    ['letters in order find what no word holds', 'rlc', [], ['rate-limit-config']],
    ['any case', 'RATE-LIMIT', [], ['rate-limit-config', 'add-rate-limiting']],
    ['the detail (project and service) is searched too', 'gateway', [], ['rate-limit-config']],
    ['a better match beats a recent one', 'rate-', ['h1'], ['rate-limit-config', 'add-rate-limiting']],
    ['recently used first among equal matches', 'northwind', ['h5'], ['refresh-tokens', 'add-rate-limiting', 'orders-export-csv']],
    ['no query: recently used first, then the rest in order', '', ['h5', 'h3'], ['refresh-tokens', 'orders-export-csv', 'add-rate-limiting', 'rate-limit-config', 'rate']],
    ['nothing matches', 'zzz', [], []],
  ])('%s', (_, query, recent, expected) => {
    expect(titles(query, recent)).toEqual(expected);
  });

  it.each<[string, string, string[]]>([
    ['a query', 'northwind', ['h5']],
    ['no query', '', ['h4']],
  ])('with a limit gives the first of the same order (%s)', (_, query, recent) => {
    const whole = rankEntries(ENTRIES, query, recent);
    for (const limit of [0, 1, 2, 10]) expect(rankEntries(ENTRIES, query, recent, limit)).toEqual(whole.slice(0, limit));
  });

  it.each<[string, string, string[]]>([
    ['a query matching in several lists', 'northwind', []],
    ['equal matches across lists', 'a', ['h4']],
    ['no query', '', ['h5']],
  ])('ranks lists as the one list they make (%s)', (_, query, recent) => {
    const lists = [ENTRIES.slice(0, 1), [], ENTRIES.slice(1, 4), ENTRIES.slice(4)];
    expect(rankEntryLists(lists, query, recent)).toEqual(rankEntries(ENTRIES, query, recent));
  });

  it('keeps a short list of what was used last, newest first', () => {
    expect(usedRecently(['a', 'b', 'c'], 'c')).toEqual(['c', 'a', 'b']);
    expect(usedRecently(['a', 'b'], 'x', 2)).toEqual(['x', 'a']);
  });
});

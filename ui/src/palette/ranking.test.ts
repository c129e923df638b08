import { describe, expect, it } from 'vitest';
import { rankEntries, rankEntryLists, usedRecently, type PaletteEntry } from './ranking';

const entry = (id: string, title: string, detail = ''): PaletteEntry => ({ id, title, detail, kind: 'handoff' });
const ENTRIES = [
  entry('h1', 'add-rate-limiting', 'northwind / api'),
  entry('h2', 'rate-limit-config', 'atlas / gateway · blocked'),
  entry('h3', 'orders-export-csv', 'northwind / api'),
  entry('h4', 'rate', 'atlas / billing'),
  entry('h5', 'refresh-tokens', 'northwind / api'),
];
const titles = (query: string, recent: string[] = []) =>
  rankEntries(ENTRIES, query, recent).map((found) => found.title);

describe('palette ranking', () => {
  it.each<[string, string, string[], string[]]>([
    [
      'an exact match first, then a prefix, then a word inside',
      'rate',
      [],
      ['rate', 'rate-limit-config', 'add-rate-limiting'],
    ],
    ['letters in order find what no word holds', 'rlc', [], ['rate-limit-config']],
    ['any case', 'RATE-LIMIT', [], ['rate-limit-config', 'add-rate-limiting']],
    ['the detail (project and service) is searched too', 'gateway', [], ['rate-limit-config']],
    ['and the phase after its dot', 'blocked', [], ['rate-limit-config']],
    ['a better match beats a recent one', 'rate-', ['h1'], ['rate-limit-config', 'add-rate-limiting']],
    [
      'recently used first among equal matches',
      'northwind',
      ['h5'],
      ['refresh-tokens', 'add-rate-limiting', 'orders-export-csv'],
    ],
    [
      'no query: recently used first, then the rest in order',
      '',
      ['h5', 'h3'],
      ['refresh-tokens', 'orders-export-csv', 'add-rate-limiting', 'rate-limit-config', 'rate'],
    ],
    ['nothing matches', 'zzz', [], []],
  ])('%s', (_, query, recent, expected) => {
    expect(titles(query, recent)).toEqual(expected);
  });

  it.each<[string, string, string[]]>([
    ['a query', 'northwind', ['h5']],
    ['no query', '', ['h4']],
  ])('with a limit gives the first of the same order (%s)', (_, query, recent) => {
    const whole = rankEntries(ENTRIES, query, recent);
    for (const limit of [0, 1, 2, 10])
      expect(rankEntries(ENTRIES, query, recent, limit)).toEqual(whole.slice(0, limit));
  });

  it.each<[string, string, string[]]>([
    ['a query matching in several lists', 'northwind', []],
    ['equal matches across lists', 'a', ['h4']],
    ['no query', '', ['h5']],
  ])('ranks lists as the one list they make (%s)', (_, query, recent) => {
    const lists = [ENTRIES.slice(0, 1), [], ENTRIES.slice(1, 4), ENTRIES.slice(4)];
    expect(rankEntryLists(lists, query, recent)).toEqual(rankEntries(ENTRIES, query, recent));
  });

  // Hundreds of equal matches, more than the limit: the search keeps only the best few of each list.
  const TASKS = Array.from({ length: 300 }, (_, n) =>
    entry(`t${n}`, `task-${String(n).padStart(3, '0')}`, 'atlas / api'),
  );
  it.each<[string, PaletteEntry[][], string[], string[]]>([
    ['equal matches in the list order', [TASKS], [], ['task-000', 'task-001', 'task-002']],
    ['a recently used one far down leads its equals', [TASKS], ['t250'], ['task-250', 'task-000', 'task-001']],
    [
      'recently used ones in several lists, newest first',
      [TASKS.slice(0, 150), TASKS.slice(150)],
      ['t299', 't100'],
      ['task-299', 'task-100', 'task-000'],
    ],
    [
      'a better match at the end of a list',
      [[...TASKS, entry('exact', 'task', 'atlas / api')]],
      [],
      ['task', 'task-000', 'task-001'],
    ],
  ])('a limit below the matches still finds %s', (_, lists, recent, expected) => {
    expect(rankEntryLists(lists, 'task', recent, 3).map((found) => found.title)).toEqual(expected);
  });

  it('keeps a short list of what was used last, newest first', () => {
    expect(usedRecently(['a', 'b', 'c'], 'c')).toEqual(['c', 'a', 'b']);
    expect(usedRecently(['a', 'b'], 'x', 2)).toEqual(['x', 'a']);
  });
});

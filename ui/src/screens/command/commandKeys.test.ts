import { describe, expect, it } from 'vitest';
import { steppedItem } from './commandKeys';

describe('stepping through the pipeline', () => {
  it.each<[string[], string | undefined, 1 | -1, string | undefined]>([
    [['a', 'b', 'c'], 'b', 1, 'c'],
    [['a', 'b', 'c'], 'c', 1, 'c'],
    [['a', 'b', 'c'], 'a', -1, 'a'],
    [['a', 'b', 'c'], undefined, 1, 'a'],
    [['a', 'b', 'c'], 'gone', -1, 'c'],
    [[], undefined, 1, undefined],
  ])('steps through %j from %s by %i to %s', (items, selected, step, expected) => {
    expect(steppedItem(items, selected, step)).toBe(expected);
  });
});

import { describe, expect, it } from 'vitest';
import { arrowTarget } from './arrowKeys';

describe('arrowTarget', () => {
  it.each([
    ['next down a list', 'ArrowDown', 1, 4, 'vertical', 2],
    ['wraps from the last to the first', 'ArrowDown', 3, 4, 'vertical', 0],
    ['wraps from the first to the last', 'ArrowUp', 0, 4, 'vertical', 3],
    ['enters at the first when nothing is focused', 'ArrowDown', -1, 4, 'vertical', 0],
    ['enters at the last going up', 'ArrowUp', -1, 4, 'vertical', 3],
    ['Home to the first', 'Home', 2, 4, 'vertical', 0],
    ['End to the last', 'End', 1, 4, 'horizontal', 3],
    ['right along a tab strip', 'ArrowRight', 0, 3, 'horizontal', 1],
    ['left wraps in a tab strip', 'ArrowLeft', 0, 3, 'horizontal', 2],
    ['ignores the cross axis of a tab strip', 'ArrowDown', 0, 3, 'horizontal', null],
    ['ignores the cross axis of a list', 'ArrowRight', 0, 3, 'vertical', null],
    ['right in a radio group', 'ArrowRight', 0, 3, 'both', 1],
    ['up in a radio group', 'ArrowUp', 1, 3, 'both', 0],
    ['ignores other keys', 'a', 0, 3, 'vertical', null],
    ['nothing to move to', 'Home', -1, 0, 'vertical', null],
  ] as const)('%s', (_name, key, at, count, orientation, expected) => {
    expect(arrowTarget(key, at, count, orientation)).toBe(expected);
  });
});

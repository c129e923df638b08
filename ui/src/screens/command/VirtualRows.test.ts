import { describe, expect, it } from 'vitest';
import { rowOffsets, visibleRange } from './VirtualRows';

describe('row window', () => {
  it('places each row below the ones before it and ends with the total height', () => {
    expect(rowOffsets([32, 28, 44, 44])).toEqual([0, 32, 60, 104, 148]);
    expect(rowOffsets([])).toEqual([0]);
  });

  // Rows at 0-32, 32-60, 60-104, 104-148.
  const offsets = rowOffsets([32, 28, 44, 44]);
  it.each<[string, number, number, { start: number; end: number }]>([
    ['a band inside the first row', 0, 10, { start: 0, end: 1 }],
    ['a band ending exactly where a row starts leaves that row out', 0, 32, { start: 0, end: 1 }],
    ['a band starting exactly where a row starts begins with it', 32, 61, { start: 1, end: 3 }],
    ['a band reaching above the top is cut at the first row', -200, 40, { start: 0, end: 2 }],
    ['a band past the end shows nothing', 500, 900, { start: 4, end: 4 }],
    ['a band over everything shows every row', -10, 1000, { start: 0, end: 4 }],
  ])('%s', (_case, top, bottom, range) => {
    expect(visibleRange(offsets, top, bottom)).toEqual(range);
  });

  it('shows nothing for an empty list', () => {
    expect(visibleRange([0], 0, 800)).toEqual({ start: 0, end: 0 });
  });
});

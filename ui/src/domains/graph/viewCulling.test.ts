import { describe, expect, it } from 'vitest';
import { edgeNearView, labelNearView, nearView, visibleRect } from './viewCulling';

// A view of 800 × 600 zoomed to 2 and moved 100 left and 50 down shows the graph from (50, -25) to (450, 275).
const view = visibleRect({ x: -100, y: 50, k: 2 }, 800, 600);

describe('what can show in the view', () => {
  it('is the rectangle the zoom and pan bring into the view', () => {
    expect(view).toEqual({ left: 50, top: -25, right: 450, bottom: 275 });
  });

  it.each([
    ['a node inside', 200, 100, true],
    ['a node whose disc reaches over the left edge', 40, 100, true],
    ['a node just beyond its reach', 35, 100, false],
    ['a node below the view', 200, 290, false],
  ])('nodes: %s', (_, x, y, shown) => {
    expect(nearView(view, x, y, 14)).toBe(shown);
  });

  it.each([
    ['both ends inside', [100, 0, 200, 100], true],
    ['one end inside', [100, 0, 900, 900], true],
    ['both ends outside, crossing the view', [0, 100, 600, 120], true],
    ['both ends left of the view', [0, 0, 40, 200], false],
    ['both ends above the view', [0, -100, 600, -30], false],
  ] as const)('edges: %s', (_, [x1, y1, x2, y2], shown) => {
    expect(edgeNearView(view, x1, y1, x2, y2)).toBe(shown);
  });

  it.each([
    ['a node left of the view whose long label reaches in', 0, 100, 30, true],
    ['a node left of the view with a short label', 0, 100, 3, false],
    ['a node right of the view', 460, 100, 20, false],
  ])('labels: %s', (_, x, y, letters, shown) => {
    expect(labelNearView(view, x, y, 5, letters)).toBe(shown);
  });
});

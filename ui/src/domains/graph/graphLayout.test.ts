import { describe, expect, it } from 'vitest';
import { layoutGraph, seededRandom } from './graphLayout';

describe('graph layout', () => {
  const input = {
    nodeCount: 40,
    edges: Array.from({ length: 60 }, (_, i) => [i % 40, (i * 7 + 3) % 40] as const),
    width: 800,
    height: 600,
  };

  it('puts the same graph in the same places every time', () => {
    expect(layoutGraph(input)).toEqual(layoutGraph(input));
  });

  it('settles around the middle of the area, with every position a number', () => {
    const positions = layoutGraph(input);
    expect(positions.every(Number.isFinite)).toBe(true);
    const meanX = positions.filter((_, i) => i % 2 === 0).reduce((sum, x) => sum + x, 0) / input.nodeCount;
    const meanY = positions.filter((_, i) => i % 2 === 1).reduce((sum, y) => sum + y, 0) / input.nodeCount;
    expect(meanX).toBeCloseTo(400, 0);
    expect(meanY).toBeCloseTo(300, 0);
  });

  it('draws its jitter from a generator seeded with 1', () => {
    const next = seededRandom();
    let state = 1n;
    for (let step = 0; step < 1000; step++) {
      state = (1664525n * state + 1013904223n) % 2n ** 32n;
      expect(next()).toBe(Number(state) / 2 ** 32);
    }
  });
});

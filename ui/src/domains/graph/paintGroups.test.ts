import { describe, expect, it } from 'vitest';
import { OUTLINES, type Emphasis } from './emphasis';
import { fillIndices, paintGroups } from './paintGroups';

describe('paint groups', () => {
  it('numbers the distinct fills in the order they first occur', () => {
    const { palette, index } = fillIndices(['#3178c6', '#61dafb', '#3178c6', '#7c9dd9']);
    expect(palette).toEqual(['#3178c6', '#61dafb', '#7c9dd9']);
    expect([...index]).toEqual([0, 1, 0, 2]);
  });

  it('groups nodes by opacity and fill, edges by opacity, outlines by kind and opacity, and lists labels in node order', () => {
    const emphasis: Emphasis = {
      nodeOpacity: new Float64Array([1, 0.04, 1, 0.04, 1]),
      nodeOutline: new Uint8Array(
        (['selected', 'none', 'match', 'match', 'match'] as const).map((outline) => OUTLINES.indexOf(outline)),
      ),
      edgeOpacity: new Float64Array([0.6, 0.02, 0.6, 0.02]),
      labelShown: new Uint8Array([1, 0, 1, 1, 0]),
    };
    const indexes = (list: number[]) => new Int32Array(list);
    expect(paintGroups(emphasis, new Uint16Array([0, 0, 1, 1, 0]))).toEqual({
      edges: [
        { opacity: 0.6, edges: indexes([0, 2]) },
        { opacity: 0.02, edges: indexes([1, 3]) },
      ],
      nodes: [
        { opacity: 1, fill: 0, nodes: indexes([0, 4]) },
        { opacity: 0.04, fill: 0, nodes: indexes([1]) },
        { opacity: 1, fill: 1, nodes: indexes([2]) },
        { opacity: 0.04, fill: 1, nodes: indexes([3]) },
      ],
      outlines: [
        { outline: 'selected', opacity: 1, nodes: indexes([0]) },
        { outline: 'match', opacity: 1, nodes: indexes([2, 4]) },
        { outline: 'match', opacity: 0.04, nodes: indexes([3]) },
      ],
      labelled: indexes([0, 2, 3]),
    });
  });
});

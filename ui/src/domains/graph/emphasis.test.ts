import { describe, expect, it } from 'vitest';
import { emphasis, OUTLINES, rememberedEmphasis, sameEmphasis, type EmphasisInput } from './emphasis';
import { graphFromAnswer } from './graphModel';

// auth.ts — login.ts — db.ts, and a lone node "misc".
const graph = graphFromAnswer({
  nodes: [
    { id: 'src/auth.ts', label: 'auth.ts' },
    { id: 'src/login.ts', label: 'login.ts' },
    { id: 'src/db.ts', label: 'db.ts' },
    { id: 'misc', label: 'Authority notes' },
  ],
  links: [
    { source: 'src/auth.ts', target: 'src/login.ts' },
    { source: 'src/login.ts', target: 'src/db.ts' },
  ],
});

describe('emphasis', () => {
  it.each<[string, EmphasisInput, { nodes: number[]; outlines: string[]; edges: number[]; labels: boolean[] }]>([
    [
      'nothing chosen',
      { selected: null, search: '', scale: 1 },
      {
        nodes: [1, 1, 1, 1],
        outlines: ['none', 'none', 'none', 'none'],
        edges: [0.15, 0.15],
        labels: [false, false, false, false],
      },
    ],
    [
      'zoomed in past 1.5: every label',
      { selected: null, search: '', scale: 1.6 },
      {
        nodes: [1, 1, 1, 1],
        outlines: ['none', 'none', 'none', 'none'],
        edges: [0.15, 0.15],
        labels: [true, true, true, true],
      },
    ],
    [
      'exactly 1.5 is not past it',
      { selected: null, search: '', scale: 1.5 },
      {
        nodes: [1, 1, 1, 1],
        outlines: ['none', 'none', 'none', 'none'],
        edges: [0.15, 0.15],
        labels: [false, false, false, false],
      },
    ],
    [
      'a selection: itself and its neighbours',
      { selected: 0, search: '', scale: 1 },
      {
        nodes: [1, 1, 0.04, 0.04],
        outlines: ['selected', 'none', 'none', 'none'],
        edges: [0.6, 0.02],
        labels: [true, true, false, false],
      },
    ],
    [
      'a selection hides labels of the rest even zoomed in',
      { selected: 1, search: '', scale: 4 },
      {
        nodes: [1, 1, 1, 0.04],
        outlines: ['none', 'selected', 'none', 'none'],
        edges: [0.6, 0.6],
        labels: [true, true, true, false],
      },
    ],
    [
      'searching "auth" (trimmed, any case) without a selection',
      { selected: null, search: '  AUTH ', scale: 1 },
      {
        nodes: [1, 0.12, 0.12, 1],
        outlines: ['match', 'none', 'none', 'match'],
        edges: [0.05, 0.05],
        labels: [true, false, false, true],
      },
    ],
    [
      'a search matches ids too',
      { selected: null, search: 'src/d', scale: 1 },
      {
        nodes: [0.12, 0.12, 1, 0.12],
        outlines: ['none', 'none', 'match', 'none'],
        edges: [0.05, 0.05],
        labels: [false, false, true, false],
      },
    ],
    [
      'a search with a selection: matches stand out beside the neighbourhood',
      { selected: 2, search: 'notes', scale: 1 },
      {
        nodes: [0.04, 1, 1, 1],
        outlines: ['none', 'none', 'selected', 'match'],
        edges: [0.02, 0.6],
        labels: [false, true, true, true],
      },
    ],
    [
      'a blank search is no search',
      { selected: null, search: '   ', scale: 1 },
      {
        nodes: [1, 1, 1, 1],
        outlines: ['none', 'none', 'none', 'none'],
        edges: [0.15, 0.15],
        labels: [false, false, false, false],
      },
    ],
  ])('%s', (_case, input, expected) => {
    const result = emphasis(graph, input);
    expect([...result.nodeOpacity]).toEqual(expected.nodes);
    expect([...result.nodeOutline].map((outline) => OUTLINES[outline])).toEqual(expected.outlines);
    expect([...result.edgeOpacity]).toEqual(expected.edges);
    expect([...result.labelShown].map(Boolean)).toEqual(expected.labels);
  });
});

describe('whether two emphases look the same', () => {
  const of = (input: Partial<EmphasisInput>) => emphasis(graph, { selected: null, search: '', scale: 1, ...input });
  it.each<[string, Partial<EmphasisInput>, Partial<EmphasisInput>, boolean]>([
    ['a longer search that matches the same nodes', { search: 'au' }, { search: 'auth' }, true],
    ['a search that matches other nodes', { search: 'auth' }, { search: 'log' }, false],
    ['another selected node', { selected: 0 }, { selected: 2 }, false],
    ['zooming past 1.5', { scale: 1 }, { scale: 1.6 }, false],
    ['a search that matches nothing, and no search', { search: 'zzz' }, {}, false],
  ])('%s', (_, first, second, same) => {
    expect(sameEmphasis(of(first), of(second))).toBe(same);
  });
});

describe('remembered looks', () => {
  it('are found again for the same selection, search and side of the label zoom, and made anew otherwise', () => {
    const looks = rememberedEmphasis(graph);
    const input = (change: Partial<EmphasisInput>) => ({ selected: null, search: '', scale: 1, ...change });
    const plain = looks(input({}));
    const zoomed = looks(input({ scale: 2 }));
    expect(looks(input({ scale: 1.2 }))).toBe(plain);
    expect(looks(input({ scale: 4 }))).toBe(zoomed);

    const searched = looks(input({ search: 'auth' }));
    expect(looks(input({ search: ' AUTH ' }))).toBe(searched);
    expect(looks(input({ search: 'log' }))).not.toBe(searched);
    expect(looks(input({ selected: 0, search: 'log' }))).toEqual(
      emphasis(graph, input({ selected: 0, search: 'log' })),
    );
    // Only the last two are kept.
    expect(looks(input({}))).not.toBe(plain);
  });
});

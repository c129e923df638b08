import { describe, expect, it } from 'vitest';
import { communityColour, nodeFill } from './graphColours';
import { extensionOf, fileSearchText, graphFromAnswer, neighbourIdsOf, neighboursOf, nodeRadius } from './graphModel';

const star = (leaves: number) => ({
  nodes: [
    { id: 'hub', label: 'hub', community: 0 },
    ...Array.from({ length: leaves }, (_, i) => ({ id: `n${i}`, label: `n${i}`, community: i })),
  ],
  links: Array.from({ length: leaves }, (_, i) => ({ source: 'hub', target: `n${i}` })),
});

describe('node radius', () => {
  it.each([
    [0, 3],
    [1, 4.2],
    [2, 5.4],
    [9, 13.8],
    [10, 14],
    [40, 14],
  ])('with %i neighbours is %f', (degree, radius) => {
    expect(nodeRadius(degree)).toBeCloseTo(radius, 10);
  });
});

describe('file extension', () => {
  it.each([
    ['src/app/page.tsx', 'tsx'],
    ['api/Main.PY', 'py'],
    ['"config.json"', 'json'],
    ['archive.tar.gz', 'gz'],
    ['Dockerfile', ''],
    ['', ''],
    ['notes.', ''],
  ])('of %s is %o', (name, extension) => {
    expect(extensionOf(name)).toBe(extension);
  });
});

describe('a handoff file as a search', () => {
  it.each([
    ['src/app/page.tsx', 'page'],
    ['api/archive.tar.gz', 'archive.tar'],
    ['Dockerfile', 'Dockerfile'],
    ['config/.env', '.env'],
    ['README.md', 'README'],
  ])('%s searches %s', (path, search) => {
    expect(fileSearchText(path)).toBe(search);
  });
});

describe('graph from an answer', () => {
  it('derives distinct neighbours, degree, radius and the extension from source_file, else label', () => {
    const graph = graphFromAnswer({
      nodes: [
        { id: 'page', label: 'page()', source_file: 'src/app/page.tsx', community: 2 },
        { id: 'a', label: 'a.py', community: 1 },
        { id: 'b', label: 'b', source_file: '', community: 1 },
      ],
      links: [
        { source: 'page', target: 'a' },
        { source: 'b', target: 'page' },
        { source: 'a', target: 'page' },
        { source: 'page', target: 'ghost' },
        { source: 'ghost', target: 'page' },
      ],
    });
    const [page, a, b] = graph.nodes;
    expect(page).toMatchObject({ extension: 'tsx', degree: 3 });
    expect(neighbourIdsOf(graph, 0)).toEqual(['a', 'b', 'ghost']);
    expect(neighboursOf(graph, 0)).toEqual([1, 2]);
    expect(a).toMatchObject({ extension: 'py', degree: 1, radius: 4.2 });
    expect(b).toMatchObject({ extension: '', degree: 1 });
    // The edge to the unknown node counts for the degree but is not drawn.
    expect(graph.edges).toEqual([
      [0, 1],
      [2, 0],
      [1, 0],
    ]);
    expect(graph.communities).toBe(2);
  });

  it('reads the edges under `edges` the same as under `links`', () => {
    const { links, ...rest } = star(3);
    expect(graphFromAnswer({ ...rest, edges: links })).toEqual(graphFromAnswer(star(3)));
  });

  it('the page.tsx node with two neighbours has radius 5.4', () => {
    const graph = graphFromAnswer({
      nodes: [{ id: 'p', label: 'page', source_file: 'src/app/page.tsx' }, { id: 'x' }, { id: 'y' }],
      links: [
        { source: 'p', target: 'x' },
        { source: 'y', target: 'p' },
      ],
    });
    expect(graph.nodes[0]).toMatchObject({ extension: 'tsx', radius: 5.4 });
  });

  it.each<[string, unknown]>([
    ['not an object', 'oops'],
    ['null', null],
    ['no nodes', { links: [{ source: 'a', target: 'b' }] }],
    ['nodes that are not objects or lack an id', { nodes: [1, 'x', null, { label: 'no id' }] }],
  ])('is empty for an answer with %s', (_case, answer) => {
    expect(graphFromAnswer(answer)).toMatchObject({ nodes: [], edges: [], communities: 0, indexOf: new Map() });
  });

  it('keeps the first of nodes with the same id', () => {
    const graph = graphFromAnswer({
      nodes: [
        { id: 'a', label: 'first' },
        { id: 'a', label: 'second' },
      ],
    });
    expect(graph.nodes.map((node) => node.label)).toEqual(['first']);
  });
});

describe('node colour', () => {
  it.each([
    [{ extension: 'tsx', community: 3 }, '#61dafb'],
    [{ extension: 'yml', community: 0 }, '#cb171e'],
    [{ extension: 'rs', community: 0 }, '#7c9dd9'],
    [{ extension: '', community: 21 }, '#d4886e'],
    [{ extension: 'constructor', community: 19 }, '#b56ea8'],
  ])('of %o is %s', (node, colour) => {
    expect(nodeFill(node)).toBe(colour);
  });

  it('wraps communities beyond the palette, negative ones too', () => {
    expect(communityColour(20)).toBe(communityColour(0));
    expect(communityColour(-1)).toBe(communityColour(19));
  });
});

import type { Emphasis, Outline } from './emphasis';

// The canvas paints each look in one go: all edges of one opacity as one path, all nodes of one fill and opacity
// as one path, all outlines of one kind and opacity as one path. Sorting the elements into those groups happens once per emphasis change, not on every frame of a
// zoom or pan.

export interface EdgeGroup {
  opacity: number;
  edges: number[];
}

export interface NodeGroup {
  opacity: number;
  /** Index into the graph's list of fills. */
  fill: number;
  nodes: number[];
}

export interface OutlineGroup {
  outline: Exclude<Outline, 'none'>;
  opacity: number;
  nodes: number[];
}

export interface PaintGroups {
  edges: EdgeGroup[];
  nodes: NodeGroup[];
  outlines: OutlineGroup[];
  /** Nodes whose label shows, in drawing order. */
  labelled: number[];
}

/** Each node's fill as an index into a list of the distinct fills. */
export function fillIndices(fills: readonly string[]): { palette: string[]; index: Uint16Array } {
  const palette: string[] = [];
  const known = new Map<string, number>();
  const index = new Uint16Array(fills.length);
  fills.forEach((fill, node) => {
    let at = known.get(fill);
    if (at === undefined) {
      at = palette.push(fill) - 1;
      known.set(fill, at);
    }
    index[node] = at;
  });
  return { palette, index };
}

function groupOf<K, G>(groups: Map<K, G>, key: K, make: () => G): G {
  let group = groups.get(key);
  if (!group) groups.set(key, (group = make()));
  return group;
}

export function paintGroups(emphasis: Emphasis, fillIndex: Uint16Array): PaintGroups {
  const edgeGroups = new Map<number, EdgeGroup>();
  emphasis.edgeOpacity.forEach((opacity, edge) => {
    groupOf(edgeGroups, opacity, () => ({ opacity, edges: [] })).edges.push(edge);
  });

  // By opacity, then by fill; groups are painted in the order they first occur.
  const byOpacity = new Map<number, Map<number, NodeGroup>>();
  const nodeGroups: NodeGroup[] = [];
  const outlineGroups = new Map<string, OutlineGroup>();
  const labelled: number[] = [];
  emphasis.nodeOpacity.forEach((opacity, node) => {
    const fill = fillIndex[node] ?? 0;
    const fills = groupOf(byOpacity, opacity, () => new Map<number, NodeGroup>());
    const group = groupOf(fills, fill, () => {
      const made: NodeGroup = { opacity, fill, nodes: [] };
      nodeGroups.push(made);
      return made;
    });
    group.nodes.push(node);
    const outline = emphasis.nodeOutline[node] ?? 'none';
    if (outline !== 'none') groupOf(outlineGroups, `${outline} ${opacity}`, () => ({ outline, opacity, nodes: [] })).nodes.push(node);
    if (emphasis.labelShown[node]) labelled.push(node);
  });
  return { edges: [...edgeGroups.values()], nodes: nodeGroups, outlines: [...outlineGroups.values()], labelled };
}

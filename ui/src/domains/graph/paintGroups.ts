import { NO_OUTLINE, SELECTED_OUTLINE, type Emphasis, type Outline } from './emphasis';

// The canvas paints each look in one go: all edges of one opacity as one path, all nodes of one fill and opacity
// as one path, all outlines of one kind and opacity as one path.
// Sorting the elements into those groups happens once per emphasis change, not on every frame of a zoom or pan.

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

/**
 * Groups made on first use and looked up by opacity, with the last opacity's groups kept at hand: nearly every
 * element shares one or two opacities, so most lookups skip the map.
 */
class ByOpacity<G> {
  private readonly groups = new Map<number, G[]>();
  private lastOpacity = NaN;
  private last: G[] = [];

  constructor(private readonly make: (opacity: number, slot: number) => G) {}

  get(opacity: number, slot: number): G {
    if (opacity !== this.lastOpacity) {
      this.lastOpacity = opacity;
      let found = this.groups.get(opacity);
      if (!found) this.groups.set(opacity, (found = []));
      this.last = found;
    }
    let group = this.last[slot];
    if (!group) this.last[slot] = group = this.make(opacity, slot);
    return group;
  }
}

/** Groups are painted in the order they first occur. */
export function paintGroups(emphasis: Emphasis, fillIndex: Uint16Array): PaintGroups {
  const edges: EdgeGroup[] = [];
  const edgeGroups = new ByOpacity((opacity) => {
    const made: EdgeGroup = { opacity, edges: [] };
    edges.push(made);
    return made;
  });
  emphasis.edgeOpacity.forEach((opacity, edge) => edgeGroups.get(opacity, 0).edges.push(edge));

  const nodes: NodeGroup[] = [];
  const nodeGroups = new ByOpacity((opacity, fill) => {
    const made: NodeGroup = { opacity, fill, nodes: [] };
    nodes.push(made);
    return made;
  });
  const outlines: OutlineGroup[] = [];
  const outlineGroups = new ByOpacity((opacity, code) => {
    const outline = code === SELECTED_OUTLINE ? 'selected' : 'match';
    const made: OutlineGroup = { outline, opacity, nodes: [] };
    outlines.push(made);
    return made;
  });
  const labelled: number[] = [];
  emphasis.nodeOpacity.forEach((opacity, node) => {
    nodeGroups.get(opacity, fillIndex[node] ?? 0).nodes.push(node);
    const outline = emphasis.nodeOutline[node] ?? NO_OUTLINE;
    if (outline !== NO_OUTLINE) outlineGroups.get(opacity, outline).nodes.push(node);
    if (emphasis.labelShown[node]) labelled.push(node);
  });
  return { edges, nodes, outlines, labelled };
}

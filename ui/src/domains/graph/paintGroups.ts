import { NO_OUTLINE, OUTLINES, SELECTED_OUTLINE, type Emphasis, type Outline } from './emphasis';

// The canvas paints each look in one go: all edges of one opacity as one path, all nodes of one fill and opacity
// as one path, all outlines of one kind and opacity as one path. Sorting the elements into those groups happens
// once per emphasis change, not on every frame of a zoom or pan, in two passes over typed arrays: at 50,000 nodes
// and 100,000 edges, pushing onto growing lists made each change take tens of milliseconds.

export interface EdgeGroup {
  opacity: number;
  edges: Int32Array;
}

export interface NodeGroup {
  opacity: number;
  /** Index into the graph's list of fills. */
  fill: number;
  nodes: Int32Array;
}

export interface OutlineGroup {
  outline: Exclude<Outline, 'none'>;
  opacity: number;
  nodes: Int32Array;
}

export interface PaintGroups {
  edges: EdgeGroup[];
  nodes: NodeGroup[];
  outlines: OutlineGroup[];
  /** Nodes whose label shows, in drawing order. */
  labelled: Int32Array;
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

/** A number for each distinct opacity, in the order they first occur; nearly every lookup repeats the last one. */
class OpacityNumbers {
  readonly list: number[] = [];
  private last = NaN;
  private lastNumber = -1;

  of(opacity: number): number {
    if (opacity !== this.last) {
      const at = this.list.indexOf(opacity);
      this.lastNumber = at >= 0 ? at : this.list.push(opacity) - 1;
      this.last = opacity;
    }
    return this.lastNumber;
  }
}

/**
 * Items 0 to count − 1 sorted into groups by a key (a small whole number; a negative key: in no group), each
 * group's items in order, the groups in the order their keys first occur.
 */
function groupByKey(count: number, keyOf: (item: number) => number): { keys: number[]; members: Int32Array[] } {
  const groupOf = new Int32Array(count);
  const keys: number[] = [];
  const sizes: number[] = [];
  const groupOfKey: number[] = [];
  for (let item = 0; item < count; item++) {
    const key = keyOf(item);
    if (key < 0) {
      groupOf[item] = -1;
      continue;
    }
    let group = groupOfKey[key];
    if (group === undefined) {
      group = keys.push(key) - 1;
      groupOfKey[key] = group;
      sizes.push(0);
    }
    groupOf[item] = group;
    sizes[group] = (sizes[group] ?? 0) + 1;
  }
  const members = sizes.map((size) => new Int32Array(size));
  const filled = new Int32Array(keys.length);
  for (let item = 0; item < count; item++) {
    const group = groupOf[item] ?? -1;
    const list = members[group];
    if (!list) continue;
    list[filled[group] ?? 0] = item;
    filled[group] = (filled[group] ?? 0) + 1;
  }
  return { keys, members };
}

/** Groups are painted in the order they first occur. */
export function paintGroups(emphasis: Emphasis, fillIndex: Uint16Array): PaintGroups {
  const { nodeOpacity, nodeOutline, edgeOpacity, labelShown } = emphasis;
  const opacities = new OpacityNumbers();
  const opacity = (number: number) => opacities.list[number] ?? 1;

  const edgeGroups = groupByKey(edgeOpacity.length, (edge) => opacities.of(edgeOpacity[edge] ?? 0));
  const edges = edgeGroups.keys.map((key, at): EdgeGroup => ({
    opacity: opacity(key),
    edges: edgeGroups.members[at] ?? new Int32Array(0),
  }));

  // A node's key is its opacity's number above its fill, an outline's above its kind.
  const fills = fillIndex.reduce((most, fill) => Math.max(most, fill + 1), 1);
  const nodeGroups = groupByKey(
    nodeOpacity.length,
    (node) => opacities.of(nodeOpacity[node] ?? 1) * fills + (fillIndex[node] ?? 0),
  );
  const nodes = nodeGroups.keys.map((key, at): NodeGroup => ({
    opacity: opacity(Math.floor(key / fills)),
    fill: key % fills,
    nodes: nodeGroups.members[at] ?? new Int32Array(0),
  }));
  const outlineGroups = groupByKey(nodeOutline.length, (node) => {
    const outline = nodeOutline[node] ?? NO_OUTLINE;
    return outline === NO_OUTLINE ? -1 : opacities.of(nodeOpacity[node] ?? 1) * OUTLINES.length + outline;
  });
  const outlines = outlineGroups.keys.map((key, at): OutlineGroup => ({
    outline: key % OUTLINES.length === SELECTED_OUTLINE ? 'selected' : 'match',
    opacity: opacity(Math.floor(key / OUTLINES.length)),
    nodes: outlineGroups.members[at] ?? new Int32Array(0),
  }));
  const labelled = groupByKey(labelShown.length, (node) => (labelShown[node] ? 0 : -1)).members[0];
  return { edges, nodes, outlines, labelled: labelled ?? new Int32Array(0) };
}

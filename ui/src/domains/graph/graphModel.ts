// The code graph as the view draws it, derived from the service's answer: nodes with their neighbours, degree,
// radius and file extension, and the edges between known nodes by index.

export interface GraphNode {
  id: string;
  label: string;
  sourceFile: string;
  community: number;
  /** The number of distinct ids joined to this node by an edge either way, known to the graph or not. */
  degree: number;
  radius: number;
  extension: string;
}

export interface Graph {
  nodes: GraphNode[];
  /** Edges whose two ends are nodes of the graph, as index pairs. */
  edges: [number, number][];
  communities: number;
  indexOf: ReadonlyMap<string, number>;
  /**
   * Each node's distinct neighbours, in the order of the edges that join them: node i's are the entries from
   * `neighbourStart[i]` up to `neighbourStart[i + 1]` of `neighbourList`. An entry k ≥ 0 is node k; an entry k < 0
   * is an id the graph has no node for, `foreignIds[-1 - k]`. Flat arrays rather than a list per node: a graph of
   * tens of thousands of nodes would otherwise hold as many small arrays.
   */
  neighbourStart: Int32Array;
  neighbourList: Int32Array;
  foreignIds: string[];
}

/** The neighbours of a node that are nodes of the graph, by index. */
export function neighboursOf(graph: Graph, node: number): number[] {
  const found: number[] = [];
  for (let at = graph.neighbourStart[node] ?? 0; at < (graph.neighbourStart[node + 1] ?? 0); at++) {
    const neighbour = graph.neighbourList[at] ?? -1;
    if (neighbour >= 0) found.push(neighbour);
  }
  return found;
}

/** The ids of all neighbours of a node, those the graph has no node for among them. */
export function neighbourIdsOf(graph: Graph, node: number): string[] {
  const ids: string[] = [];
  for (let at = graph.neighbourStart[node] ?? 0; at < (graph.neighbourStart[node + 1] ?? 0); at++) {
    const neighbour = graph.neighbourList[at] ?? -1;
    ids.push((neighbour >= 0 ? graph.nodes[neighbour]?.id : graph.foreignIds[-1 - neighbour]) ?? '');
  }
  return ids;
}

/** The radius of a node with this many neighbours, in pixels. */
export function nodeRadius(degree: number): number {
  return Math.min(14, Math.max(3, 1.2 * degree + 3));
}

/** The lower-cased last part after a dot, without double quotes; empty for a name without a dot. */
export function extensionOf(name: string): string {
  const parts = name.split('.');
  return parts.length >= 2 ? (parts.at(-1) ?? '').toLowerCase().replaceAll('"', '') : '';
}

/** "src/app/page.tsx" → "page": what a handoff file puts into the node search. */
export function fileSearchText(path: string): string {
  const name = path.slice(path.lastIndexOf('/') + 1);
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
}

const text = (value: unknown): string =>
  typeof value === 'string' ? value : typeof value === 'number' ? String(value) : '';

function record(value: unknown): Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : {};
}

/**
 * The graph of an answer: nodes from `nodes`, edges from `links` or else `edges`. Entries that are not objects,
 * nodes without an id and repeated ids are left out; an answer that is not an object is an empty graph.
 */
export function graphFromAnswer(answer: unknown): Graph {
  const body = record(answer);
  const rawNodes = Array.isArray(body.nodes) ? body.nodes : [];
  const rawEdges = Array.isArray(body.links) ? body.links : Array.isArray(body.edges) ? body.edges : [];

  const indexOf = new Map<string, number>();
  const kept: Record<string, unknown>[] = [];
  for (const raw of rawNodes) {
    const node = record(raw);
    const id = text(node.id);
    if (!id || indexOf.has(id)) continue;
    indexOf.set(id, kept.length);
    kept.push(node);
  }

  // Each end of an edge as seen from the other, with repeats; ends that are no node get a number of their own.
  const foreignIds: string[] = [];
  const foreignOf = new Map<string, number>();
  const endOf = (id: string) => {
    const known = indexOf.get(id);
    if (known !== undefined) return known;
    let foreign = foreignOf.get(id);
    if (foreign === undefined) foreignOf.set(id, (foreign = foreignIds.push(id) - 1));
    return -1 - foreign;
  };
  const edges: [number, number][] = [];
  const seenFrom: number[] = [];
  const seen: number[] = [];
  for (const raw of rawEdges) {
    const edge = record(raw);
    const source = text(edge.source);
    const target = text(edge.target);
    if (!source || !target) continue;
    const from = endOf(source);
    const to = endOf(target);
    if (from >= 0) {
      seenFrom.push(from);
      seen.push(to);
    }
    if (to >= 0) {
      seenFrom.push(to);
      seen.push(from);
    }
    if (from >= 0 && to >= 0) edges.push([from, to]);
  }
  const { start: neighbourStart, list: neighbourList } = distinctNeighbours(kept.length, seenFrom, seen);

  // Extensions repeat across thousands of nodes; each distinct one is kept once.
  const extensions = new Map<string, string>();
  const nodes = kept.map((node, index): GraphNode => {
    const label = text(node.label);
    const sourceFile = text(node.source_file);
    const community = typeof node.community === 'number' && Number.isFinite(node.community) ? node.community : 0;
    const degree = (neighbourStart[index + 1] ?? 0) - (neighbourStart[index] ?? 0);
    const found = extensionOf(sourceFile || label);
    let extension = extensions.get(found);
    if (extension === undefined) extensions.set(found, (extension = found));
    return { id: text(node.id), label, sourceFile, community, degree, radius: nodeRadius(degree), extension };
  });
  const communities = new Set(nodes.map((node) => node.community)).size;
  return { nodes, edges, communities, indexOf, neighbourStart, neighbourList, foreignIds };
}

/**
 * Each node's neighbours from pairs (`from[i]` sees `to[i]`), repeats dropped, in the order of the pairs: the
 * pairs sorted by their first node, then each node's run kept up to the first sight of each neighbour.
 */
function distinctNeighbours(nodeCount: number, from: readonly number[], to: readonly number[]) {
  const start = new Int32Array(nodeCount + 1);
  for (const node of from) start[node + 1] = (start[node + 1] ?? 0) + 1;
  for (let node = 0; node < nodeCount; node++) start[node + 1] = (start[node + 1] ?? 0) + (start[node] ?? 0);
  const sorted = new Int32Array(from.length);
  const next = start.slice(0, nodeCount);
  from.forEach((node, pair) => {
    const at = next[node] ?? 0;
    sorted[at] = to[pair] ?? 0;
    next[node] = at + 1;
  });

  // A neighbour was already seen for the node in hand when its mark is that node's number plus one (0: never).
  const markKnown = new Int32Array(nodeCount);
  const markForeign = new Map<number, number>();
  const list = new Int32Array(from.length);
  let kept = 0;
  let first = 0;
  for (let node = 0; node < nodeCount; node++) {
    const end = start[node + 1] ?? 0;
    start[node] = kept;
    for (let at = first; at < end; at++) {
      const neighbour = sorted[at] ?? 0;
      const mark = neighbour >= 0 ? markKnown[neighbour] : markForeign.get(neighbour);
      if (mark === node + 1) continue;
      if (neighbour >= 0) markKnown[neighbour] = node + 1;
      else markForeign.set(neighbour, node + 1);
      list[kept++] = neighbour;
    }
    first = end;
  }
  start[nodeCount] = kept;
  return { start, list: list.slice(0, kept) };
}

// The code graph as the view draws it, derived from the service's answer: nodes with their neighbours, degree,
// radius and file extension, and the edges between known nodes by index.

export interface GraphNode {
  id: string;
  label: string;
  sourceFile: string;
  community: number;
  /** Distinct ids joined to this node by an edge either way, known to the graph or not. */
  neighbourIds: string[];
  /** The neighbours that are nodes of the graph, by index. */
  neighbours: number[];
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

  const neighbourIds = kept.map(() => new Set<string>());
  const edges: [number, number][] = [];
  for (const raw of rawEdges) {
    const edge = record(raw);
    const source = text(edge.source);
    const target = text(edge.target);
    if (!source || !target) continue;
    const from = indexOf.get(source);
    const to = indexOf.get(target);
    if (from !== undefined) neighbourIds[from]?.add(target);
    if (to !== undefined) neighbourIds[to]?.add(source);
    if (from !== undefined && to !== undefined) edges.push([from, to]);
  }

  const nodes = kept.map((node, index): GraphNode => {
    const ids = [...(neighbourIds[index] ?? [])];
    const label = text(node.label);
    const sourceFile = text(node.source_file);
    const community = typeof node.community === 'number' && Number.isFinite(node.community) ? node.community : 0;
    return {
      id: text(node.id),
      label,
      sourceFile,
      community,
      neighbourIds: ids,
      neighbours: ids.flatMap((id) => indexOf.get(id) ?? []),
      degree: ids.length,
      radius: nodeRadius(ids.length),
      extension: extensionOf(sourceFile || label),
    };
  });
  return { nodes, edges, communities: new Set(nodes.map((node) => node.community)).size, indexOf };
}

// Which nodes, edges and labels stand out, from the selection, the search and the zoom. Applied to the drawn
// elements as attribute changes; nothing is laid out or created again. Held in typed arrays: at tens of thousands
// of nodes each change would otherwise leave megabytes of small values behind.

import { neighboursOf, type Graph } from './graphModel';

/** A node's outline, by its number in `OUTLINES`. */
export const OUTLINES = ['none', 'selected', 'match'] as const;
export type Outline = (typeof OUTLINES)[number];
export const NO_OUTLINE = 0;
export const SELECTED_OUTLINE = 1;
export const MATCH_OUTLINE = 2;

export interface Emphasis {
  nodeOpacity: Float64Array;
  /** Numbers into `OUTLINES`. */
  nodeOutline: Uint8Array;
  edgeOpacity: Float64Array;
  /** 1 where the node's label shows. */
  labelShown: Uint8Array;
}

export interface EmphasisInput {
  /** Index of the selected node, or null. */
  selected: number | null;
  search: string;
  scale: number;
}

export const LABEL_ZOOM = 1.5;

/** Each node's label and id lower-cased, made once per graph so that each letter typed only compares. */
const lowerCased = new WeakMap<Graph, { labels: string[]; ids: string[] }>();

function lowerCaseNames(graph: Graph) {
  let names = lowerCased.get(graph);
  if (!names) {
    names = {
      labels: graph.nodes.map((node) => node.label.toLowerCase()),
      ids: graph.nodes.map((node) => node.id.toLowerCase()),
    };
    lowerCased.set(graph, names);
  }
  return names;
}

/** The look of a graph with nothing selected, searched or zoomed into. */
export function plainEmphasis(nodeCount: number, edgeCount: number): Emphasis {
  return {
    nodeOpacity: new Float64Array(nodeCount).fill(1),
    nodeOutline: new Uint8Array(nodeCount),
    edgeOpacity: new Float64Array(edgeCount).fill(0.15),
    labelShown: new Uint8Array(nodeCount),
  };
}

export function emphasis(graph: Graph, { selected, search, scale }: EmphasisInput): Emphasis {
  const count = graph.nodes.length;
  const wanted = search.trim().toLowerCase();
  const hasSelection = selected !== null && selected >= 0 && selected < count;
  const near = new Uint8Array(count);
  if (hasSelection) {
    near[selected] = 1;
    for (const neighbour of neighboursOf(graph, selected)) near[neighbour] = 1;
  }
  // A node matches when its label or id holds the search text, trimmed and ignoring case.
  const match = new Uint8Array(count);
  if (wanted) {
    const { labels, ids } = lowerCaseNames(graph);
    for (let index = 0; index < count; index++)
      if (labels[index]?.includes(wanted) || ids[index]?.includes(wanted)) match[index] = 1;
  }

  const { nodeOpacity, nodeOutline, edgeOpacity, labelShown } = plainEmphasis(count, graph.edges.length);
  const otherOpacity = hasSelection ? 0.04 : wanted ? 0.12 : 1;
  const zoomedIn = scale > LABEL_ZOOM;
  for (let index = 0; index < count; index++) {
    const isMatch = match[index] === 1;
    const isNear = near[index] === 1;
    nodeOpacity[index] = isMatch || (hasSelection && isNear) ? 1 : otherOpacity;
    nodeOutline[index] = isMatch ? MATCH_OUTLINE : hasSelection && index === selected ? SELECTED_OUTLINE : NO_OUTLINE;
    labelShown[index] = isMatch || (hasSelection ? isNear : zoomedIn) ? 1 : 0;
  }

  if (hasSelection) {
    graph.edges.forEach(([from, to], index) => {
      edgeOpacity[index] = from === selected || to === selected ? 0.6 : 0.02;
    });
  } else if (wanted) {
    edgeOpacity.fill(0.05);
  }
  return { nodeOpacity, nodeOutline, edgeOpacity, labelShown };
}

/**
 * `emphasis` for one graph, remembering the last two looks: zooming back and forth across the label zoom, or
 * selecting a node and clearing it again, finds the looks made before instead of making them anew.
 */
export function rememberedEmphasis(graph: Graph): (input: EmphasisInput) => Emphasis {
  const recent = new Map<string, Emphasis>();
  return (input) => {
    const key = JSON.stringify([input.selected, input.search.trim().toLowerCase(), input.scale > LABEL_ZOOM]);
    const found = recent.get(key) ?? emphasis(graph, input);
    recent.delete(key);
    recent.set(key, found);
    const [oldest] = recent.keys();
    if (recent.size > 2 && oldest !== undefined) recent.delete(oldest);
    return found;
  };
}

const sameValues = (a: ArrayLike<number>, b: ArrayLike<number>) => {
  if (a.length !== b.length) return false;
  for (let index = 0; index < a.length; index++) if (a[index] !== b[index]) return false;
  return true;
};

/** Whether two emphases look the same: a search letter that matches the same nodes changes nothing on screen. */
export function sameEmphasis(a: Emphasis, b: Emphasis): boolean {
  return (
    sameValues(a.nodeOpacity, b.nodeOpacity) &&
    sameValues(a.nodeOutline, b.nodeOutline) &&
    sameValues(a.labelShown, b.labelShown) &&
    sameValues(a.edgeOpacity, b.edgeOpacity)
  );
}

// Which nodes, edges and labels stand out, from the selection, the search and the zoom. Applied to the drawn
// elements as attribute changes; nothing is laid out or created again.

import type { Graph } from './graphModel';

export type Outline = 'none' | 'selected' | 'match';

export interface Emphasis {
  nodeOpacity: number[];
  nodeOutline: Outline[];
  edgeOpacity: number[];
  labelShown: boolean[];
}

export interface EmphasisInput {
  /** Index of the selected node, or null. */
  selected: number | null;
  search: string;
  scale: number;
}

export const LABEL_ZOOM = 1.5;

/** Each node's label and id lower-cased, made once per graph so that each letter typed only compares. */
const lowerCased = new WeakMap<Graph, { label: string; id: string }[]>();

function lowerCaseNames(graph: Graph) {
  let names = lowerCased.get(graph);
  if (!names) {
    names = graph.nodes.map((node) => ({ label: node.label.toLowerCase(), id: node.id.toLowerCase() }));
    lowerCased.set(graph, names);
  }
  return names;
}

export function emphasis(graph: Graph, { selected, search, scale }: EmphasisInput): Emphasis {
  const count = graph.nodes.length;
  const wanted = search.trim().toLowerCase();
  const names = wanted ? lowerCaseNames(graph) : [];
  // A node matches when its label or id holds the search text, trimmed and ignoring case.
  const matches = wanted
    ? (index: number) => !!(names[index]?.label.includes(wanted) || names[index]?.id.includes(wanted))
    : null;
  const hasSelection = selected !== null && selected >= 0 && selected < count;
  const near = new Uint8Array(count);
  if (hasSelection) {
    near[selected] = 1;
    for (const neighbour of graph.nodes[selected]?.neighbours ?? []) near[neighbour] = 1;
  }

  const nodeOpacity = new Array<number>(count);
  const nodeOutline: Outline[] = new Array<Outline>(count);
  const labelShown: boolean[] = new Array<boolean>(count);
  for (let index = 0; index < count; index++) {
    const isMatch = matches?.(index) ?? false;
    let opacity = 1;
    if (hasSelection) opacity = near[index] ? 1 : 0.04;
    else if (matches) opacity = 0.12;
    if (isMatch) opacity = 1;
    nodeOpacity[index] = opacity;
    nodeOutline[index] = isMatch ? 'match' : hasSelection && index === selected ? 'selected' : 'none';
    labelShown[index] = isMatch || (hasSelection ? near[index] === 1 : scale > LABEL_ZOOM);
  }

  const edgeOpacity = new Array<number>(graph.edges.length);
  graph.edges.forEach(([from, to], index) => {
    if (hasSelection) edgeOpacity[index] = from === selected || to === selected ? 0.6 : 0.02;
    else edgeOpacity[index] = matches ? 0.05 : 0.15;
  });
  return { nodeOpacity, nodeOutline, edgeOpacity, labelShown };
}

const sameList = <T>(a: readonly T[], b: readonly T[]) =>
  a.length === b.length && a.every((value, index) => value === b[index]);

/** Whether two emphases look the same: a search letter that matches the same nodes changes nothing on screen. */
export function sameEmphasis(a: Emphasis, b: Emphasis): boolean {
  return (
    sameList(a.nodeOpacity, b.nodeOpacity) &&
    sameList(a.nodeOutline, b.nodeOutline) &&
    sameList(a.labelShown, b.labelShown) &&
    sameList(a.edgeOpacity, b.edgeOpacity)
  );
}

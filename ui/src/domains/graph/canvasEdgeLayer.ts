import type { ZoomTransform } from 'd3-zoom';
import { canvasLayer } from './canvasLayer';
import type { Graph } from './graphModel';
import { edgeNearView, type ViewRect } from './viewCulling';

// All edges of a canvas drawing, painted opaque on a layer of their own (`look` is their colour) and copied onto
// the drawing at the opacity most edges have. Thousands of long faint lines are the costliest part of a frame, so a
// selection or a search only changes the opacity of the copy.

/** One CSS pixel on screen at most: thin lines take the renderer's fast path, wider ones cost many times more. */
export const edgeLineWidth = (transform: ZoomTransform) => Math.min(1, 1 / transform.k);

/** Adds to the current path a line for each of these edges (all when none are named) that can cross the view. */
export function traceEdges(
  context: CanvasRenderingContext2D,
  graph: Graph,
  positions: Float64Array,
  view: ViewRect,
  edges: Iterable<number> = graph.edges.keys(),
): void {
  const x = (index: number) => positions[index * 2] ?? 0;
  const y = (index: number) => positions[index * 2 + 1] ?? 0;
  for (const edge of edges) {
    const [from = 0, to = 0] = graph.edges[edge] ?? [];
    if (!edgeNearView(view, x(from), y(from), x(to), y(to))) continue;
    context.moveTo(x(from), y(from));
    context.lineTo(x(to), y(to));
  }
}

export function canvasEdgeLayer(graph: Graph, positions: Float64Array, repaint: () => void) {
  return canvasLayer((context, view, { transform, look }) => {
    context.strokeStyle = look;
    context.lineWidth = edgeLineWidth(transform);
    context.beginPath();
    traceEdges(context, graph, positions, view);
    context.stroke();
  }, repaint);
}

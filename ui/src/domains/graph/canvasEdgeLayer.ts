import type { ZoomTransform } from 'd3-zoom';
import type { Graph } from './graphModel';
import { edgeNearView, visibleRect, type ViewRect } from './viewCulling';

// All edges of a canvas drawing, painted opaque on a canvas of their own and copied onto the drawing at the
// opacity most edges have. Thousands of long faint lines are the costliest part of a frame, so they are painted
// again only when the view's size or colour changes or a zoom or pan has come to rest: a selection or a search
// only changes the opacity of the copy, and while the view moves the last picture is moved and scaled with it.

/** How long a zoom or pan must rest before the edges are painted sharp at the new scale. */
const SETTLE_MS = 120;

export interface EdgeLayerState {
  /** The drawing's size in device pixels, and device pixels per CSS pixel. */
  width: number;
  height: number;
  ratio: number;
  transform: ZoomTransform;
  colour: string;
  opacity: number;
}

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
  const layer = document.createElement('canvas');
  const context = layer.getContext('2d');
  let painted: Omit<EdgeLayerState, 'opacity'> | null = null;
  let sharpDue = false;
  let settle = 0;

  function paint(state: EdgeLayerState) {
    const { width, height, ratio, transform, colour } = state;
    painted = { width, height, ratio, transform, colour };
    sharpDue = false;
    if (!context) return;
    layer.width = width;
    layer.height = height;
    context.setTransform(ratio * transform.k, 0, 0, ratio * transform.k, ratio * transform.x, ratio * transform.y);
    context.strokeStyle = colour;
    context.lineWidth = edgeLineWidth(transform);
    context.beginPath();
    traceEdges(context, graph, positions, visibleRect(transform, width / ratio, height / ratio));
    context.stroke();
  }

  return {
    /** Copies the edges onto a canvas of the same size whose transform is the identity. */
    paintOnto(target: CanvasRenderingContext2D, state: EdgeLayerState) {
      const sameLayer =
        painted !== null &&
        painted.width === state.width &&
        painted.height === state.height &&
        painted.ratio === state.ratio &&
        painted.colour === state.colour;
      const moved = painted !== null && painted.transform !== state.transform;
      if (!sameLayer || (moved && sharpDue)) paint(state);
      if (!painted || state.width === 0 || state.height === 0) return;

      target.globalAlpha = state.opacity;
      if (painted.transform === state.transform) {
        target.drawImage(layer, 0, 0);
        return;
      }
      // The view is moving: the last picture follows it until the motion rests.
      const scale = state.transform.k / painted.transform.k;
      const left = state.ratio * (state.transform.x - scale * painted.transform.x);
      const top = state.ratio * (state.transform.y - scale * painted.transform.y);
      target.drawImage(layer, left, top, layer.width * scale, layer.height * scale);
      clearTimeout(settle);
      settle = window.setTimeout(() => {
        sharpDue = true;
        repaint();
      }, SETTLE_MS);
    },
    destroy() {
      clearTimeout(settle);
    },
  };
}

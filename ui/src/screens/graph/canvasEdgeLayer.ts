import type { ZoomTransform } from 'd3-zoom';
import type { Graph } from './graphModel';
import type { EdgeGroup } from './paintGroups';
import { edgeNearView, type ViewRect } from './viewCulling';

// The edges of a canvas drawing on a canvas of their own, painted again only when the zoom, the size, the colour
// or the edges' opacities change. Thousands of long faint lines are the costliest part of a frame; a change that
// only touches nodes or labels (a search narrowed by a letter, a label threshold crossed without moving) copies
// them over instead.

export interface EdgeLayerState {
  width: number;
  height: number;
  ratio: number;
  transform: ZoomTransform;
  view: ViewRect;
  colour: string;
  groups: EdgeGroup[];
}

export function canvasEdgeLayer(graph: Graph, positions: Float64Array) {
  const layer = document.createElement('canvas');
  const context = layer.getContext('2d');
  let painted: Omit<EdgeLayerState, 'view'> | null = null;
  const x = (index: number) => positions[index * 2] ?? 0;
  const y = (index: number) => positions[index * 2 + 1] ?? 0;

  const unchanged = (state: EdgeLayerState) =>
    painted !== null &&
    painted.width === state.width &&
    painted.height === state.height &&
    painted.ratio === state.ratio &&
    painted.transform === state.transform &&
    painted.colour === state.colour &&
    painted.groups === state.groups;

  function paint(state: EdgeLayerState) {
    if (!context) return;
    const { width, height, ratio, transform, view } = state;
    if (layer.width !== width || layer.height !== height) {
      layer.width = width;
      layer.height = height;
    }
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, width, height);
    context.setTransform(ratio * transform.k, 0, 0, ratio * transform.k, ratio * transform.x, ratio * transform.y);
    context.strokeStyle = state.colour;
    // At most one pixel wide on screen: thin lines take the renderer's fast path, wide ones cost many times more.
    context.lineWidth = Math.min(1, 1 / transform.k);
    for (const group of state.groups) {
      context.globalAlpha = group.opacity;
      context.beginPath();
      for (const edge of group.edges) {
        const [from = 0, to = 0] = graph.edges[edge] ?? [];
        if (!edgeNearView(view, x(from), y(from), x(to), y(to))) continue;
        context.moveTo(x(from), y(from));
        context.lineTo(x(to), y(to));
      }
      context.stroke();
    }
    painted = { width, height, ratio, transform, colour: state.colour, groups: state.groups };
  }

  return {
    /** Copies the edges onto a canvas of the same size whose transform is the identity. */
    paintOnto(target: CanvasRenderingContext2D, state: EdgeLayerState) {
      if (!unchanged(state)) paint(state);
      if (state.width > 0 && state.height > 0) target.drawImage(layer, 0, 0);
    },
  };
}

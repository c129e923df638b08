// What the view needs from a drawing of the graph, whichever surface draws it.

import { zoom, zoomIdentity, type ZoomBehavior, type ZoomTransform } from 'd3-zoom';
import { select } from 'd3-selection';
import type { Emphasis } from './emphasis';
import type { Graph } from './graphModel';

export const ZOOM_EXTENT: [number, number] = [0.1, 8];

export interface DrawingHandlers {
  /** A node was clicked (its index), or the empty background (null). */
  onPick: (node: number | null) => void;
  /** The zoom scale changed. */
  onScale: (scale: number) => void;
}

export interface GraphDrawing {
  applyEmphasis: (emphasis: Emphasis) => void;
  destroy: () => void;
}

export interface DrawingInput {
  host: HTMLElement;
  graph: Graph;
  /** x and y of each node, interleaved. */
  positions: Float64Array;
  handlers: DrawingHandlers;
}

/** Zoom and pan by wheel, drag, double click and touch on `target`, kept between the scale limits. */
export function attachZoom<E extends Element>(
  target: E,
  onTransform: (transform: ZoomTransform) => void,
): ZoomBehavior<E, unknown> {
  const behaviour = zoom<E, unknown>()
    .scaleExtent(ZOOM_EXTENT)
    .on('zoom', (event: { transform: ZoomTransform }) => onTransform(event.transform));
  select(target).call(behaviour).call(behaviour.transform, zoomIdentity);
  return behaviour;
}

export function detachZoom(target: Element): void {
  select(target).on('.zoom', null);
}

/** The first three letters of the extension, drawn inside nodes large enough to hold them. */
export function innerText(node: { radius: number; extension: string }): string {
  return node.radius >= 6 && node.extension ? node.extension.slice(0, 3) : '';
}

export const innerFontSize = (radius: number) => Math.min(0.9 * radius, 7);

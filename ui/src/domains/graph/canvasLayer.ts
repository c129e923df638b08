import type { ZoomTransform } from 'd3-zoom';
import { visibleRect, type ViewRect } from './viewCulling';

// A part of a canvas drawing painted on a canvas of its own and copied onto the drawing. At tens of thousands of
// nodes and edges painting them is far too slow for every frame of a zoom or pan, so while the view moves the last
// picture is moved and scaled with it, and it is painted again, sharp, once the motion has rested; also when the
// view's size or look changes, or when its owner says that what it shows has changed.

/** How long a zoom or pan must rest before a layer is painted sharp at the new scale. */
const SETTLE_MS = 120;

export interface LayerState {
  /** The drawing's size in device pixels, and device pixels per CSS pixel. */
  width: number;
  height: number;
  ratio: number;
  transform: ZoomTransform;
  /** The colours and fonts the layer is painted in, as one text: a change paints it again. */
  look: string;
}

/**
 * `paintContent` paints onto a cleared context already carrying the zoom's transform; `view` is the part of the
 * graph that shows. `repaint` asks the owner for a frame, in which the layer is then painted sharp.
 */
export function canvasLayer(
  paintContent: (context: CanvasRenderingContext2D, view: ViewRect, state: LayerState) => void,
  repaint: () => void,
) {
  const layer = document.createElement('canvas');
  const context = layer.getContext('2d');
  let painted: LayerState | null = null;
  let sharpDue = false;
  let settle = 0;

  function paint(state: LayerState) {
    const { width, height, ratio, transform } = state;
    painted = state;
    sharpDue = false;
    if (!context) return;
    if (layer.width !== width || layer.height !== height) {
      layer.width = width;
      layer.height = height;
    } else {
      context.setTransform(1, 0, 0, 1, 0, 0);
      context.clearRect(0, 0, width, height);
    }
    context.setTransform(ratio * transform.k, 0, 0, ratio * transform.k, ratio * transform.x, ratio * transform.y);
    paintContent(context, visibleRect(transform, width / ratio, height / ratio), state);
  }

  return {
    /** Copies the layer at this opacity onto a canvas of the same size whose transform is the identity. */
    paintOnto(target: CanvasRenderingContext2D, state: LayerState, opacity: number) {
      const sameLayer =
        painted !== null &&
        painted.width === state.width &&
        painted.height === state.height &&
        painted.ratio === state.ratio &&
        painted.look === state.look;
      const moved = painted !== null && painted.transform !== state.transform;
      if (!sameLayer || (moved && sharpDue)) paint(state);
      if (!painted || state.width === 0 || state.height === 0) return;

      target.globalAlpha = opacity;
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
    /** What the layer shows has changed: it is painted again at its next copy. */
    invalidate() {
      painted = null;
    },
    destroy() {
      clearTimeout(settle);
    },
  };
}

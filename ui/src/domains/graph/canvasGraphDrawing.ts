import { zoomIdentity, type ZoomTransform } from 'd3-zoom';
import { attachZoom, detachZoom, innerFontSize, innerText, type DrawingInput, type GraphDrawing } from './graphDrawing';
import { plainEmphasis, sameEmphasis, type Emphasis } from './emphasis';
import { nodeFill } from './graphColours';
import { fillIndices, paintGroups, type PaintGroups } from './paintGroups';
import { canvasEdgeLayer, edgeLineWidth, traceEdges } from './canvasEdgeLayer';
import { canvasLayer, type LayerState } from './canvasLayer';
import { labelNearView, nearView, NODE_REACH, visibleRect, type ViewRect } from './viewCulling';

// The graph painted on one canvas, for graphs too large for an element per node and edge: the same looks as the
// SVG drawing, repainted in the next animation frame after a zoom or an emphasis change, and only what lies in the
// view; clicks find the node under the pointer by distance. Edges and nodes are each painted on a layer of their
// own, which a zoom or pan moves and scales until it rests (`canvasLayer.ts`).

const OUTLINE_WIDTH = { selected: 2.5, match: 2 } as const;

/** Letters inside nodes smaller than this on screen are left out: they would show as a smudge, at great cost. */
const LEGIBLE_LETTER_PX = 2;

/**
 * Discs narrower than this on screen, in device pixels, are traced as squares of the same area: a speck looks the
 * same either way, and with a whole large graph in view a path of squares costs the renderer far less time and
 * memory to build and fill than one of arcs.
 */
const SQUARE_BELOW_PX = 2;
const HALF_SIDE_OF_EQUAL_SQUARE = Math.sqrt(Math.PI) / 2;

export function drawCanvasGraph({ host, graph, positions, handlers }: DrawingInput): GraphDrawing {
  const canvas = document.createElement('canvas');
  canvas.className = 'graph-surface';
  host.append(canvas);
  const context = canvas.getContext('2d');
  const { palette, index: fillIndex } = fillIndices(graph.nodes.map(nodeFill));
  const letters = graph.nodes.map(innerText);
  // Nodes with letters inside, by font size: setting a font is costly, so each size is set once per frame.
  const letteredBySize = new Map<number, number[]>();
  letters.forEach((inner, index) => {
    if (!inner) return;
    const size = innerFontSize(graph.nodes[index]?.radius ?? 0);
    const same = letteredBySize.get(size);
    if (same) same.push(index);
    else letteredBySize.set(size, [index]);
  });
  let transform: ZoomTransform = zoomIdentity;
  let shown: Emphasis = plainEmphasis(graph.nodes.length, graph.edges.length);
  // The groups of the looks the view still remembers, found again when those looks come back.
  const madeGroups = new WeakMap<Emphasis, PaintGroups>();
  const groupsOf = (looks: Emphasis) => {
    let made = madeGroups.get(looks);
    if (!made) madeGroups.set(looks, (made = paintGroups(looks, fillIndex)));
    return made;
  };
  let groups = groupsOf(shown);
  let frame = 0;
  // The page's colours and font, read at each frame; a change paints the layers again.
  let tokens = { accent: '', text: '', mono: 'monospace' };

  const x = (index: number) => positions[index * 2] ?? 0;
  const y = (index: number) => positions[index * 2 + 1] ?? 0;
  const radius = (index: number) => graph.nodes[index]?.radius ?? 3;

  /** Nodes, their outlines, the letters inside them and the labels beside them, as the emphasis has them. */
  function paintNodes(layer: CanvasRenderingContext2D, view: ViewRect, { transform: at, ratio }: LayerState) {
    const nodeInView = (index: number) => nearView(view, x(index), y(index), NODE_REACH);
    const squareBelowRadius = SQUARE_BELOW_PX / (2 * at.k * ratio);
    const traceDiscs = (nodes: Iterable<number>) => {
      layer.beginPath();
      for (const index of nodes) {
        if (!nodeInView(index)) continue;
        const r = radius(index);
        if (r < squareBelowRadius) {
          const half = r * HALF_SIDE_OF_EQUAL_SQUARE;
          layer.rect(x(index) - half, y(index) - half, 2 * half, 2 * half);
          continue;
        }
        layer.moveTo(x(index) + r, y(index));
        layer.arc(x(index), y(index), r, 0, Math.PI * 2);
      }
    };
    for (const group of groups.nodes) {
      layer.globalAlpha = group.opacity;
      layer.fillStyle = palette[group.fill] ?? '#888';
      traceDiscs(group.nodes);
      layer.fill();
    }

    for (const group of groups.outlines) {
      layer.globalAlpha = group.opacity;
      layer.strokeStyle = group.outline === 'selected' ? '#fff' : tokens.accent;
      layer.lineWidth = OUTLINE_WIDTH[group.outline];
      traceDiscs(group.nodes);
      layer.stroke();
    }

    layer.fillStyle = '#fff';
    layer.textAlign = 'center';
    layer.textBaseline = 'middle';
    for (const [size, lettered] of letteredBySize) {
      if (size * at.k < LEGIBLE_LETTER_PX) continue;
      layer.font = `bold ${size}px ${tokens.mono}`;
      for (const index of lettered) {
        if (!nodeInView(index)) continue;
        layer.globalAlpha = shown.nodeOpacity[index] ?? 1;
        layer.fillText(letters[index] ?? '', x(index), y(index));
      }
    }

    layer.globalAlpha = 1;
    layer.fillStyle = tokens.text;
    layer.font = `9px ${tokens.mono}`;
    layer.textAlign = 'start';
    layer.textBaseline = 'alphabetic';
    for (const index of groups.labelled) {
      const node = graph.nodes[index];
      if (!node || !labelNearView(view, x(index), y(index), node.radius, node.label.length)) continue;
      layer.fillText(node.label, x(index) + node.radius + 3, y(index) + 3.5);
    }
  }

  const edges = canvasEdgeLayer(graph, positions, () => repaint());
  const nodes = canvasLayer(paintNodes, () => repaint());

  function paint() {
    frame = 0;
    if (!context) return;
    const ratio = window.devicePixelRatio || 1;
    const width = Math.round(host.clientWidth * ratio);
    const height = Math.round(host.clientHeight * ratio);
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    const style = getComputedStyle(host);
    const token = (name: string) => style.getPropertyValue(name).trim();
    tokens = { accent: token('--accent'), text: token('--term-text'), mono: token('--font-mono') || 'monospace' };
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.globalAlpha = 1;
    context.clearRect(0, 0, width, height);

    // Every edge comes from the edge layer at the faintest opacity in use; edges that stand out more (those of a
    // selected node) are drawn over it.
    const [faintest, ...others] = [...groups.edges].sort((a, b) => a.opacity - b.opacity);
    const colour = token('--border-2');
    edges.paintOnto(context, { width, height, ratio, transform, look: colour }, faintest?.opacity ?? 0);
    context.setTransform(ratio * transform.k, 0, 0, ratio * transform.k, ratio * transform.x, ratio * transform.y);
    context.strokeStyle = colour;
    context.lineWidth = edgeLineWidth(transform);
    const view = visibleRect(transform, host.clientWidth, host.clientHeight);
    for (const group of others) {
      context.globalAlpha = group.opacity;
      context.beginPath();
      traceEdges(context, graph, positions, view, group.edges);
      context.stroke();
    }

    context.setTransform(1, 0, 0, 1, 0, 0);
    const look = `${tokens.accent} ${tokens.text} ${tokens.mono}`;
    nodes.paintOnto(context, { width, height, ratio, transform, look }, 1);
  }

  const repaint = () => {
    if (!frame) frame = requestAnimationFrame(paint);
  };

  /** The topmost node under a point of the canvas, as the last painted wins. */
  function nodeAt(offsetX: number, offsetY: number): number | null {
    const [worldX, worldY] = transform.invert([offsetX, offsetY]);
    // Nodes are painted group by group, so the search runs backwards through the groups and their nodes.
    for (let group = groups.nodes.length - 1; group >= 0; group--) {
      const nodes = groups.nodes[group]?.nodes ?? [];
      for (let at = nodes.length - 1; at >= 0; at--) {
        const index = nodes[at] ?? 0;
        if ((worldX - x(index)) ** 2 + (worldY - y(index)) ** 2 <= radius(index) ** 2) return index;
      }
    }
    return null;
  }

  const onClick = (event: MouseEvent) => handlers.onPick(nodeAt(event.offsetX, event.offsetY));
  canvas.addEventListener('click', onClick);
  attachZoom(canvas, (next) => {
    transform = next;
    handlers.onScale(next.k);
    repaint();
  });
  const resize = new ResizeObserver(repaint);
  resize.observe(host);
  repaint();

  return {
    applyEmphasis(next) {
      if (next === shown || sameEmphasis(next, shown)) return;
      groups = groupsOf(next);
      shown = next;
      nodes.invalidate();
      repaint();
    },
    destroy() {
      cancelAnimationFrame(frame);
      edges.destroy();
      nodes.destroy();
      resize.disconnect();
      canvas.removeEventListener('click', onClick);
      detachZoom(canvas);
      canvas.remove();
    },
  };
}

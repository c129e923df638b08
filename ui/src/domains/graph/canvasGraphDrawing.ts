import { zoomIdentity, type ZoomTransform } from 'd3-zoom';
import { attachZoom, detachZoom, innerFontSize, innerText, type DrawingInput, type GraphDrawing } from './graphDrawing';
import { plainEmphasis, sameEmphasis, type Emphasis } from './emphasis';
import { nodeFill } from './graphColours';
import { fillIndices, paintGroups } from './paintGroups';
import { canvasEdgeLayer, edgeLineWidth, traceEdges } from './canvasEdgeLayer';
import { labelNearView, nearView, NODE_REACH, visibleRect } from './viewCulling';

// The graph painted on one canvas, for graphs too large for an element per node and edge: the same looks as the
// SVG drawing, repainted in the next animation frame after a zoom or an emphasis change, and only what lies in the
// view; clicks find the node under the pointer by distance.

const OUTLINE_WIDTH = { selected: 2.5, match: 2 } as const;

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
  let groups = paintGroups(shown, fillIndex);
  const edges = canvasEdgeLayer(graph, positions, () => repaint());
  let frame = 0;

  const x = (index: number) => positions[index * 2] ?? 0;
  const y = (index: number) => positions[index * 2 + 1] ?? 0;
  const radius = (index: number) => graph.nodes[index]?.radius ?? 3;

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
    const mono = token('--font-mono') || 'monospace';
    // Only what can reach into the view is painted.
    const view = visibleRect(transform, host.clientWidth, host.clientHeight);
    const nodeInView = (index: number) => nearView(view, x(index), y(index), NODE_REACH);
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.globalAlpha = 1;
    context.clearRect(0, 0, width, height);

    // Every edge comes from the edge layer at the faintest opacity in use; edges that stand out more (those of a
    // selected node) are drawn over it.
    const [faintest, ...others] = [...groups.edges].sort((a, b) => a.opacity - b.opacity);
    const colour = token('--border-2');
    edges.paintOnto(context, { width, height, ratio, transform, colour, opacity: faintest?.opacity ?? 0 });
    context.setTransform(ratio * transform.k, 0, 0, ratio * transform.k, ratio * transform.x, ratio * transform.y);
    context.strokeStyle = colour;
    context.lineWidth = edgeLineWidth(transform);
    for (const group of others) {
      context.globalAlpha = group.opacity;
      context.beginPath();
      traceEdges(context, graph, positions, view, group.edges);
      context.stroke();
    }

    for (const group of groups.nodes) {
      context.globalAlpha = group.opacity;
      context.fillStyle = palette[group.fill] ?? '#888';
      context.beginPath();
      for (const index of group.nodes) {
        if (!nodeInView(index)) continue;
        context.moveTo(x(index) + radius(index), y(index));
        context.arc(x(index), y(index), radius(index), 0, Math.PI * 2);
      }
      context.fill();
    }

    const accent = token('--accent');
    for (const group of groups.outlines) {
      context.globalAlpha = group.opacity;
      context.strokeStyle = group.outline === 'selected' ? '#fff' : accent;
      context.lineWidth = OUTLINE_WIDTH[group.outline];
      context.beginPath();
      for (const index of group.nodes) {
        if (!nodeInView(index)) continue;
        context.moveTo(x(index) + radius(index), y(index));
        context.arc(x(index), y(index), radius(index), 0, Math.PI * 2);
      }
      context.stroke();
    }

    context.fillStyle = '#fff';
    context.textAlign = 'center';
    context.textBaseline = 'middle';
    for (const [size, lettered] of letteredBySize) {
      context.font = `bold ${size}px ${mono}`;
      for (const index of lettered) {
        if (!nodeInView(index)) continue;
        context.globalAlpha = shown.nodeOpacity[index] ?? 1;
        context.fillText(letters[index] ?? '', x(index), y(index));
      }
    }

    context.globalAlpha = 1;
    context.fillStyle = token('--term-text');
    context.font = `9px ${mono}`;
    context.textAlign = 'start';
    context.textBaseline = 'alphabetic';
    for (const index of groups.labelled) {
      const node = graph.nodes[index];
      if (!node || !labelNearView(view, x(index), y(index), node.radius, node.label.length)) continue;
      context.fillText(node.label, x(index) + node.radius + 3, y(index) + 3.5);
    }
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
      if (sameEmphasis(next, shown)) return;
      groups = paintGroups(next, fillIndex);
      shown = next;
      repaint();
    },
    destroy() {
      cancelAnimationFrame(frame);
      edges.destroy();
      resize.disconnect();
      canvas.removeEventListener('click', onClick);
      detachZoom(canvas);
      canvas.remove();
    },
  };
}

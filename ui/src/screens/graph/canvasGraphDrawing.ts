import { zoomIdentity, type ZoomTransform } from 'd3-zoom';
import { attachZoom, detachZoom, innerFontSize, innerText, type DrawingInput, type GraphDrawing } from './graphDrawing';
import type { Emphasis } from './emphasis';
import { nodeFill } from './graphColours';

// The graph painted on one canvas, for graphs too large for an element per node and edge: the same looks as the
// SVG drawing, repainted in the next animation frame after a zoom or an emphasis change; clicks find the node under
// the pointer by distance.

const OUTLINE_WIDTH = { selected: 2.5, match: 2 } as const;

export function drawCanvasGraph({ host, graph, positions, handlers }: DrawingInput): GraphDrawing {
  const canvas = document.createElement('canvas');
  canvas.className = 'graph-surface';
  host.append(canvas);
  const context = canvas.getContext('2d');
  const fills = graph.nodes.map(nodeFill);
  const letters = graph.nodes.map(innerText);
  let transform: ZoomTransform = zoomIdentity;
  let shown: Emphasis = {
    nodeOpacity: new Array<number>(graph.nodes.length).fill(1),
    nodeOutline: new Array<'none'>(graph.nodes.length).fill('none'),
    edgeOpacity: new Array<number>(graph.edges.length).fill(0.15),
    labelShown: new Array<boolean>(graph.nodes.length).fill(false),
  };
  let frame = 0;

  const x = (index: number) => positions[index * 2] ?? 0;
  const y = (index: number) => positions[index * 2 + 1] ?? 0;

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
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, width, height);
    context.setTransform(ratio * transform.k, 0, 0, ratio * transform.k, ratio * transform.x, ratio * transform.y);

    // Edges in one path per opacity: there are only a few distinct values.
    context.strokeStyle = token('--border-2');
    context.lineWidth = 1;
    const byOpacity = new Map<number, number[]>();
    shown.edgeOpacity.forEach((opacity, index) => {
      const list = byOpacity.get(opacity);
      if (list) list.push(index);
      else byOpacity.set(opacity, [index]);
    });
    for (const [opacity, indices] of byOpacity) {
      context.globalAlpha = opacity;
      context.beginPath();
      for (const index of indices) {
        const [from, to] = graph.edges[index] ?? [0, 0];
        context.moveTo(x(from), y(from));
        context.lineTo(x(to), y(to));
      }
      context.stroke();
    }

    // What lies outside the view is skipped, with room for the widest node and a label's start.
    const left = -transform.x / transform.k - 14;
    const top = -transform.y / transform.k - 14;
    const right = (host.clientWidth - transform.x) / transform.k + 14;
    const bottom = (host.clientHeight - transform.y) / transform.k + 14;
    const inView = (index: number) => {
      const nodeX = x(index);
      const nodeY = y(index);
      return nodeX >= left && nodeX <= right && nodeY >= top && nodeY <= bottom;
    };
    const visible: number[] = [];
    for (let index = 0; index < graph.nodes.length; index++) if (inView(index)) visible.push(index);

    // Nodes in one path per fill and opacity, then the few outlines, then the letters by font size.
    const groups = new Map<string, number[]>();
    for (const index of visible) {
      const key = `${shown.nodeOpacity[index] ?? 1}|${fills[index] ?? '#888'}`;
      const list = groups.get(key);
      if (list) list.push(index);
      else groups.set(key, [index]);
    }
    for (const [key, indices] of groups) {
      const [opacity = '1', fill = '#888'] = key.split('|');
      context.globalAlpha = Number(opacity);
      context.fillStyle = fill;
      context.beginPath();
      for (const index of indices) {
        const radius = graph.nodes[index]?.radius ?? 3;
        context.moveTo(x(index) + radius, y(index));
        context.arc(x(index), y(index), radius, 0, Math.PI * 2);
      }
      context.fill();
    }

    const accent = token('--accent');
    for (const index of visible) {
      const outline = shown.nodeOutline[index] ?? 'none';
      if (outline === 'none') continue;
      context.globalAlpha = shown.nodeOpacity[index] ?? 1;
      context.strokeStyle = outline === 'selected' ? '#fff' : accent;
      context.lineWidth = OUTLINE_WIDTH[outline];
      context.beginPath();
      context.arc(x(index), y(index), graph.nodes[index]?.radius ?? 3, 0, Math.PI * 2);
      context.stroke();
    }

    context.fillStyle = '#fff';
    context.textAlign = 'center';
    context.textBaseline = 'middle';
    let font = '';
    for (const index of visible) {
      const inner = letters[index];
      if (!inner) continue;
      const next = `bold ${innerFontSize(graph.nodes[index]?.radius ?? 0)}px ${mono}`;
      if (next !== font) context.font = font = next;
      context.globalAlpha = shown.nodeOpacity[index] ?? 1;
      context.fillText(inner, x(index), y(index));
    }

    context.globalAlpha = 1;
    context.fillStyle = token('--term-text');
    context.font = `9px ${mono}`;
    context.textAlign = 'start';
    context.textBaseline = 'alphabetic';
    for (const index of visible) {
      const node = graph.nodes[index];
      if (node && shown.labelShown[index]) context.fillText(node.label, x(index) + node.radius + 3, y(index) + 3.5);
    }
  }

  const repaint = () => {
    if (!frame) frame = requestAnimationFrame(paint);
  };

  /** The topmost node under a point of the canvas, as the last painted wins. */
  function nodeAt(offsetX: number, offsetY: number): number | null {
    const [worldX, worldY] = transform.invert([offsetX, offsetY]);
    for (let index = graph.nodes.length - 1; index >= 0; index--) {
      const radius = graph.nodes[index]?.radius ?? 0;
      const dx = worldX - x(index);
      const dy = worldY - y(index);
      if (dx * dx + dy * dy <= radius * radius) return index;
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
      shown = next;
      repaint();
    },
    destroy() {
      cancelAnimationFrame(frame);
      resize.disconnect();
      canvas.removeEventListener('click', onClick);
      detachZoom(canvas);
      canvas.remove();
    },
  };
}

import { attachZoom, detachZoom, innerFontSize, innerText, type DrawingInput, type GraphDrawing } from './graphDrawing';
import { NO_OUTLINE, OUTLINES, plainEmphasis, type Emphasis, type Outline } from './emphasis';
import { nodeFill } from './graphColours';

// The graph as SVG elements, made once; emphasis changes only the attributes whose values change.

const SVG = 'http://www.w3.org/2000/svg';

function element(name: string, attributes: Record<string, string | number>): SVGElement {
  const made = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) made.setAttribute(key, String(value));
  return made;
}

const OUTLINE_LOOKS: Record<Outline, [string, string]> = {
  none: ['none', '0'],
  selected: ['#fff', '2.5'],
  match: ['var(--accent)', '2'],
};

export function drawSvgGraph({ host, graph, positions, handlers }: DrawingInput): GraphDrawing {
  const svg = element('svg', { class: 'graph-surface', width: '100%', height: '100%' }) as SVGSVGElement;
  const world = element('g', {});
  const edgeLayer = element('g', { stroke: 'var(--border-2)' });
  const nodeLayer = element('g', {});
  const labelLayer = element('g', { class: 'graph-labels' });
  world.append(edgeLayer, nodeLayer, labelLayer);
  svg.append(world);

  const x = (index: number) => (positions[index * 2] ?? 0).toFixed(1);
  const y = (index: number) => (positions[index * 2 + 1] ?? 0).toFixed(1);

  const lines = graph.edges.map(([from, to]) =>
    element('line', { x1: x(from), y1: y(from), x2: x(to), y2: y(to), 'stroke-opacity': 0.15 }),
  );
  edgeLayer.append(...lines);

  const circles: SVGElement[] = [];
  const inner: (SVGElement | null)[] = [];
  const labels: SVGElement[] = [];
  graph.nodes.forEach((node, index) => {
    const circle = element('circle', {
      cx: x(index),
      cy: y(index),
      r: node.radius,
      fill: nodeFill(node),
      opacity: 1,
      stroke: 'none',
      'stroke-width': 0,
      'data-node': index,
    });
    circles.push(circle);
    nodeLayer.append(circle);
    const letters = innerText(node);
    if (letters) {
      const text = element('text', {
        x: x(index),
        y: y(index),
        class: 'graph-inner',
        'font-size': innerFontSize(node.radius).toFixed(2),
      });
      text.textContent = letters;
      nodeLayer.append(text);
      inner.push(text);
    } else {
      inner.push(null);
    }
    const label = element('text', {
      x: (Number(x(index)) + node.radius + 3).toFixed(1),
      y: (Number(y(index)) + 3.5).toFixed(1),
      display: 'none',
    });
    label.textContent = node.label;
    labels.push(label);
  });
  labelLayer.append(...labels);
  host.append(svg);

  const onClick = (event: MouseEvent) => {
    const hit = (event.target as Element).closest('[data-node]');
    handlers.onPick(hit ? Number(hit.getAttribute('data-node')) : null);
  };
  svg.addEventListener('click', onClick);
  attachZoom(svg, (transform) => {
    world.setAttribute('transform', transform.toString());
    handlers.onScale(transform.k);
  });

  // What is on the elements now, so that only changed values are written.
  let shown: Emphasis = plainEmphasis(circles.length, lines.length);

  return {
    applyEmphasis(next) {
      next.nodeOpacity.forEach((opacity, index) => {
        if (opacity !== shown.nodeOpacity[index]) {
          circles[index]?.setAttribute('opacity', String(opacity));
          inner[index]?.setAttribute('opacity', String(opacity));
        }
        const outline = next.nodeOutline[index] ?? NO_OUTLINE;
        if (outline !== shown.nodeOutline[index]) {
          const [stroke, width] = OUTLINE_LOOKS[OUTLINES[outline] ?? 'none'];
          circles[index]?.setAttribute('stroke', stroke);
          circles[index]?.setAttribute('stroke-width', width);
        }
        const labelShown = next.labelShown[index] ?? 0;
        if (labelShown !== shown.labelShown[index])
          labels[index]?.setAttribute('display', labelShown ? 'inline' : 'none');
      });
      next.edgeOpacity.forEach((opacity, index) => {
        if (opacity !== shown.edgeOpacity[index]) lines[index]?.setAttribute('stroke-opacity', String(opacity));
      });
      shown = next;
    },
    destroy() {
      svg.removeEventListener('click', onClick);
      detachZoom(svg);
      svg.remove();
    },
  };
}

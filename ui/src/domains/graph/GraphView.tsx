import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { getCodeGraph } from '../../api';
import type { HandoffFile } from '../sessions';
import { useFetched } from '../../api/useFetched';
import { drawCanvasGraph } from './canvasGraphDrawing';
import { LABEL_ZOOM, rememberedEmphasis } from './emphasis';
import type { GraphDrawing } from './graphDrawing';
import { graphFromAnswer, type Graph } from './graphModel';
import { GraphSidePanel } from './GraphSidePanel';
import { drawSvgGraph } from './svgGraphDrawing';
import { useGraphLayout } from './useGraphLayout';
import './GraphView.css';

/**
 * Above this many elements (nodes and edges) the graph is painted on a canvas: an SVG element each makes the
 * page too heavy and every emphasis change a long style pass.
 */
export const CANVAS_FROM_ELEMENTS = 4000;

const whereOf = (project: string, service: string) => JSON.stringify([project, service]);
const isObject = (value: unknown) => typeof value === 'object' && value !== null && !Array.isArray(value);

/**
 * The graph of a project's service, or null for an answer that is not a JSON object (nothing is drawn or counted).
 * Only the graph is kept: the answer itself, at repository scale tens of megabytes of objects, is let go at once.
 */
const loadGraph = async (where: string): Promise<Graph | null> => {
  const [project = '', service = ''] = JSON.parse(where) as string[];
  const answer = await getCodeGraph(project, service);
  return isObject(answer) ? graphFromAnswer(answer) : null;
};

interface GraphViewProps {
  project: string;
  service: string;
  handoffFiles: readonly HandoffFile[];
}

/** The code graph of a project's service: laid out once, then panned, zoomed, searched and inspected. */
export default function GraphView({ project, service, handoffFiles }: GraphViewProps) {
  const fetched = useFetched(whereOf(project, service), loadGraph);
  const graph = fetched.state === 'done' ? fetched.value : null;
  const [selected, setSelected] = useState<number | null>(null);
  const [search, setSearch] = useState('');
  const [zoomedIn, setZoomedIn] = useState(false);
  const area = useRef<HTMLDivElement>(null);
  const drawing = useRef<GraphDrawing | null>(null);

  const areaSize = useCallback(
    () => ({ width: area.current?.clientWidth ?? 800, height: area.current?.clientHeight ?? 600 }),
    [],
  );
  const positions = useGraphLayout(graph, areaSize);

  useLayoutEffect(() => {
    const host = area.current;
    if (!host || !graph || !positions) return;
    const draw = graph.nodes.length + graph.edges.length > CANVAS_FROM_ELEMENTS ? drawCanvasGraph : drawSvgGraph;
    const made = draw({
      host,
      graph,
      positions,
      handlers: { onPick: setSelected, onScale: (scale) => setZoomedIn(scale > LABEL_ZOOM) },
    });
    drawing.current = made;
    return () => {
      made.destroy();
      drawing.current = null;
    };
  }, [graph, positions]);

  const looks = useMemo(() => graph && rememberedEmphasis(graph), [graph]);
  useLayoutEffect(() => {
    if (!looks || !positions) return;
    // Only whether the scale is past the label threshold matters, so zooming within one side changes nothing.
    drawing.current?.applyEmphasis(looks({ selected, search, scale: zoomedIn ? LABEL_ZOOM + 1 : 1 }));
  }, [looks, positions, selected, search, zoomedIn]);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      setSelected(null);
      setSearch('');
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, []);

  return (
    <div className="graph-view">
      <div className="graph-area">
        <div ref={area} className="graph-drawing" data-drawn={positions ? 'yes' : undefined} />
        {graph && (
          <div className="graph-counts">
            {graph.nodes.length} nodes · {graph.edges.length} edges · {graph.communities} communities
          </div>
        )}
      </div>
      <GraphSidePanel
        graph={graph}
        selected={selected}
        search={search}
        handoffFiles={handoffFiles}
        onSearch={setSearch}
        onSelect={setSelected}
      />
    </div>
  );
}

import { useEffect, useState } from 'react';
import { isDesktopShell } from '../../native';
import type { Graph } from './graphModel';
import type { LayoutInput } from './graphLayout';
import { layoutNatively } from './nativeLayout';

/** Lays out on the window's own thread, for a page where no worker can start. */
async function layoutHere(input: LayoutInput): Promise<Float64Array> {
  const { layoutGraph } = await import('./graphLayout');
  return layoutGraph(input);
}

/**
 * The positions of a graph, for an area of the given size; null until they arrive. Inside the desktop program the
 * program lays the graph out natively; in a browser, or should the program fail, a worker does with the page's
 * own layout, to the same positions. A new graph starts a new layout and the one still running is ended.
 */
export function useGraphLayout(
  graph: Graph | null,
  area: () => { width: number; height: number },
): Float64Array | null {
  const [laidOut, setLaidOut] = useState<{ graph: Graph; positions: Float64Array } | null>(null);

  useEffect(() => {
    if (!graph) return;
    let current = true;
    const done = (positions: Float64Array) => current && setLaidOut({ graph, positions });
    const input: LayoutInput = {
      nodeCount: graph.nodes.length,
      edges: graph.edges,
      width: area().width,
      height: area().height,
    };
    let worker: Worker | null = null;
    const layOutInPage = () => {
      try {
        worker = new Worker(new URL('./layout.worker.ts', import.meta.url), { type: 'module' });
        worker.onmessage = (event: MessageEvent<Float64Array>) => done(event.data);
        worker.onerror = () => void layoutHere(input).then(done);
        worker.postMessage(input);
      } catch {
        void layoutHere(input).then(done);
      }
    };
    if (isDesktopShell) {
      layoutNatively(input).then(done, () => current && layOutInPage());
    } else {
      layOutInPage();
    }
    return () => {
      current = false;
      worker?.terminate();
    };
    // The area is read once when a graph arrives; a later resize does not lay the graph out again.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [graph]);

  return laidOut && laidOut.graph === graph ? laidOut.positions : null;
}

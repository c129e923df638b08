import { layoutGraph, type LayoutInput } from './graphLayout';

// Lays a graph out off the window's thread, so the window stays live while the simulation runs.
self.onmessage = (event: MessageEvent<LayoutInput>) => {
  const positions = layoutGraph(event.data);
  (self as unknown as Worker).postMessage(positions, [positions.buffer]);
};

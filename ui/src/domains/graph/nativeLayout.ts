import { layoutGraph } from '../../native';
import type { LayoutInput } from './graphLayout';
import { COLLISION_RADIUS } from './layoutSettings';

/**
 * The layout computed by the desktop program (`layout_graph`): the same simulation as the page's, on all cores, to
 * the same positions; x and y of each node, interleaved, as the page's layout gives them.
 */
export async function layoutNatively({ nodeCount, edges, width, height }: LayoutInput): Promise<Float64Array> {
  const { x, y } = await layoutGraph(new Array<number>(nodeCount).fill(COLLISION_RADIUS), edges, width, height);
  const positions = new Float64Array(nodeCount * 2);
  for (let node = 0; node < nodeCount; node++) {
    positions[node * 2] = x[node] ?? NaN;
    positions[node * 2 + 1] = y[node] ?? NaN;
  }
  return positions;
}

import { forceCenter, forceLink, forceSimulation, type Force } from 'd3-force';
import { collideForce, type CollideOptions } from './collideForce';
import { COLLISION_RADIUS } from './layoutSettings';
import { manyBodyForce, type ManyBodyOptions } from './manyBodyForce';
import type { SimulationNode } from './nodeArrays';

// The still layout of a graph: a force simulation run for a fixed number of steps from a fixed start, so the same
// graph in the same area always lands the same way.

export const LAYOUT_STEPS = 300;
export const CHARGE: ManyBodyOptions = { strength: -80, theta: 0.9 };
export const COLLISION: CollideOptions = { radius: COLLISION_RADIUS, strength: 1 };

/** The two forces that look at every node near every other; d3's own versions can stand in for them. */
export interface BodyForces {
  charge: Force<SimulationNode, undefined>;
  collide: Force<SimulationNode, undefined>;
}

const fastBodyForces = (): BodyForces => ({ charge: manyBodyForce(CHARGE), collide: collideForce(COLLISION) });

export interface LayoutInput {
  nodeCount: number;
  edges: readonly (readonly [number, number])[];
  width: number;
  height: number;
}

/** Jitter for coincident points: a linear congruential generator seeded with 1, giving numbers in [0, 1). */
export function seededRandom(): () => number {
  let state = 1;
  return () => {
    state = (1664525 * state + 1013904223) % 4294967296;
    return state / 4294967296;
  };
}

/** x and y of each node, interleaved. */
export function layoutGraph(
  { nodeCount, edges, width, height }: LayoutInput,
  forces: BodyForces = fastBodyForces(),
): Float64Array {
  // The simulation gives every node its start on a spiral and zero velocity.
  const nodes = Array.from({ length: nodeCount }, () => ({}) as SimulationNode);
  const links = edges.map(([source, target]) => ({ source, target }));
  const simulation = forceSimulation(nodes)
    .randomSource(seededRandom())
    .alpha(1)
    .alphaMin(0.001)
    .alphaDecay(1 - Math.pow(0.001, 1 / LAYOUT_STEPS))
    .alphaTarget(0)
    .velocityDecay(0.4)
    .force('center', forceCenter(width / 2, height / 2).strength(1))
    .force('charge', forces.charge)
    .force('link', forceLink(links).distance(40).iterations(1))
    .force('collide', forces.collide)
    .stop();
  simulation.tick(LAYOUT_STEPS);
  const positions = new Float64Array(nodeCount * 2);
  nodes.forEach((node, index) => {
    positions[index * 2] = node.x;
    positions[index * 2 + 1] = node.y;
  });
  return positions;
}

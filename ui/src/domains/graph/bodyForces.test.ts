import { forceCollide, forceManyBody, type Force } from 'd3-force';
import { describe, expect, it } from 'vitest';
import { collideForce } from './collideForce';
import { CHARGE, COLLISION, layoutGraph, seededRandom, type BodyForces } from './graphLayout';
import { manyBodyForce } from './manyBodyForce';
import type { SimulationNode } from './nodeArrays';

// The layout's own charge and collision forces must move nodes exactly as d3's forceManyBody and forceCollide do:
// the same velocities to the last bit, and the same draws from the random source for coincident points.

const d3Forces = (): BodyForces => ({
  charge: forceManyBody<SimulationNode>().strength(CHARGE.strength).theta(CHARGE.theta),
  collide: forceCollide<SimulationNode>(COLLISION.radius).strength(COLLISION.strength).iterations(1),
});
const ownForces = (): BodyForces => ({ charge: manyBodyForce(CHARGE), collide: collideForce(COLLISION) });

type Point = [x: number, y: number, vx?: number, vy?: number];

/** A scatter of points from a fixed generator, the velocities small. */
function scatter(count: number, spread: number): Point[] {
  const random = seededRandom();
  return Array.from({ length: count }, () => [
    (random() - 0.5) * spread,
    (random() - 0.5) * spread,
    random() - 0.5,
    random() - 0.5,
  ]);
}

const layouts: [name: string, points: Point[]][] = [
  ['no nodes', []],
  ['one node', [[3.5, -2]]],
  [
    'two nodes touching',
    [
      [0, 0],
      [5, 0.5],
    ],
  ],
  ['all nodes on one spot', Array.from({ length: 6 }, (): Point => [10, 10])],
  ['coincident pairs inside a crowd', [...scatter(40, 60), [1, 1], [1, 1], [1, 1, 0.2, 0], [-4, 7], [-4, 7]]],
  ['nodes on one line, equal x or equal y', Array.from({ length: 30 }, (_, i): Point => (i % 2 ? [i, 0] : [0, i]))],
  [
    'points closer than the tree can split easily',
    [
      [0, 0],
      [1e-9, 1e-9],
      [2e-9, 0],
      [0.5, 0.5],
    ],
  ],
  ['a crowd with one far-away node', [...scatter(200, 100), [5000, -3000]]],
  ['a wide, dense crowd', scatter(1500, 400)],
];

function nodesAt(points: Point[]): SimulationNode[] {
  return points.map(([x, y, vx = 0, vy = 0], index) => ({ index, x, y, vx, vy }));
}

/** Velocities after a few steps of one force, with positions moved between steps as the simulation moves them. */
function run(force: Force<SimulationNode, undefined>, points: Point[], steps: number) {
  const nodes = nodesAt(points);
  const random = seededRandom();
  force.initialize?.(nodes, random);
  for (let step = 0; step < steps; step++) {
    force(0.9 - step * 0.1);
    for (const node of nodes) {
      node.x += node.vx *= 0.6;
      node.y += node.vy *= 0.6;
    }
  }
  return { velocities: nodes.map((node) => [node.vx, node.vy]), nextRandom: random() };
}

describe('the layout’s body forces', () => {
  describe.each(['charge', 'collide'] as const)('%s', (which) => {
    it.each(layouts)('moves nodes as d3 does: %s', (_, points) => {
      expect(run(ownForces()[which], points, 3)).toEqual(run(d3Forces()[which], points, 3));
    });
  });

  it('lays out a graph exactly as d3’s forces do, isolated nodes and repeated edges included', () => {
    const random = seededRandom();
    const nodeCount = 400;
    // Nodes from 350 on have no edges; some edges repeat and one joins a node to itself.
    const edges = Array.from({ length: 600 }, () => [Math.floor(random() * 350), Math.floor(random() * 350)] as const);
    const input = { nodeCount, edges: [...edges, ...edges.slice(0, 2), [7, 7] as const], width: 900, height: 700 };
    expect(layoutGraph(input)).toEqual(layoutGraph(input, d3Forces()));
  });
});

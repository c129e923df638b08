import type { SimulationNodeDatum } from 'd3-force';

// The simulation's node positions and velocities copied into typed arrays for a force to work on, and the
// velocities written back afterwards. Copying costs a few microseconds per step; working on the node objects
// themselves is what made the forces slow.

export interface SimulationNode extends SimulationNodeDatum {
  x: number;
  y: number;
  vx: number;
  vy: number;
}

export class NodeArrays {
  x: Float64Array;
  y: Float64Array;
  vx: Float64Array;
  vy: Float64Array;

  constructor(readonly nodes: SimulationNode[]) {
    const count = nodes.length;
    this.x = new Float64Array(count);
    this.y = new Float64Array(count);
    this.vx = new Float64Array(count);
    this.vy = new Float64Array(count);
  }

  read(): void {
    const { nodes, x, y, vx, vy } = this;
    let index = 0;
    for (const node of nodes) {
      x[index] = node.x;
      y[index] = node.y;
      vx[index] = node.vx;
      vy[index] = node.vy;
      index++;
    }
  }

  writeVelocities(): void {
    const { nodes, vx, vy } = this;
    let index = 0;
    for (const node of nodes) {
      node.vx = vx[index] ?? 0;
      node.vy = vy[index] ?? 0;
      index++;
    }
  }
}

/** A nudge of at most half a millionth, to part two points that lie exactly on top of each other. */
export const jiggle = (random: () => number) => (random() - 0.5) * 1e-6;

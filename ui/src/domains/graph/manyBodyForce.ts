import type { Force } from 'd3-force';
import { FlatQuadtree, innerOf, leafPointOf, NO_QUAD } from './flatQuadtree';
import { jiggle, NodeArrays, type SimulationNode } from './nodeArrays';

// Every node pushing (or pulling) every other, approximated by Barnes–Hut: a quadrant far enough away acts as one
// body at its centre of charge. It computes what d3's forceManyBody computes, step for step and in the same order
// (equal strengths, a minimum distance of 1, no maximum distance), so layouts come out the same; it exists because
// d3's version rebuilds a quadtree of objects on every step, which takes tens of milliseconds for 5,000 nodes.

export interface ManyBodyOptions {
  /** The charge of every node: negative repels. */
  strength: number;
  /** The Barnes–Hut accuracy: a quadrant of width w at distance l counts as one body when w / l < theta. */
  theta: number;
}

export function manyBodyForce({ strength, theta }: ManyBodyOptions): Force<SimulationNode, undefined> {
  const theta2 = theta * theta;
  const distanceMin2 = 1;
  let arrays = new NodeArrays([]);
  let random: () => number = Math.random;
  let tree = new FlatQuadtree(0);
  // Total charge and centre of charge: inner quadrants by index, leaves by the point heading them.
  let innerValue = new Float64Array(0);
  let innerX = new Float64Array(0);
  let innerY = new Float64Array(0);
  let leafValue = new Float64Array(0);
  // In visiting order, four numbers per quadrant: charge, centre x, centre y, and the squared width over theta
  // squared, the squared distance within which the quadrant is too near to count as one body.
  let bodies = new Float64Array(0);

  function accumulate(): void {
    const { x, y } = arrays;
    const { children, nextPoint, innerCount } = tree;
    if (innerValue.length < innerCount) {
      innerValue = new Float64Array(2 * innerCount);
      innerX = new Float64Array(2 * innerCount);
      innerY = new Float64Array(2 * innerCount);
    }
    const leafCharge = (head: number) => {
      let sum = 0;
      for (let member = head; member >= 0; member = nextPoint[member] ?? -1) sum += strength;
      return (leafValue[head] = sum);
    };

    if (tree.root < 0) leafCharge(leafPointOf(tree.root));
    // A quadrant is always made after its parent, so going backwards sums every child before its parent.
    for (let quad = innerCount - 1; quad >= 0; quad--) {
      let value = 0;
      let weight = 0;
      let sumX = 0;
      let sumY = 0;
      for (let slot = 0; slot < 4; slot++) {
        const child = children[4 * quad + slot] ?? 0;
        if (child === NO_QUAD) continue;
        const inner = child > 0;
        const at = inner ? innerOf(child) : leafPointOf(child);
        const childValue = inner ? (innerValue[at] ?? 0) : leafCharge(at);
        const charge = Math.abs(childValue);
        if (!charge) continue;
        value += childValue;
        weight += charge;
        sumX += charge * (inner ? (innerX[at] ?? 0) : (x[at] ?? 0));
        sumY += charge * (inner ? (innerY[at] ?? 0) : (y[at] ?? 0));
      }
      innerX[quad] = sumX / weight;
      innerY[quad] = sumY / weight;
      innerValue[quad] = value;
    }

    const { walkLength, walk, bounds } = tree;
    if (bodies.length < 4 * walkLength) bodies = new Float64Array(bounds.length);
    for (let at = 0; at < walkLength; at++) {
      const ref = walk[2 * at] ?? 0;
      const inner = ref > 0;
      const index = inner ? innerOf(ref) : leafPointOf(ref);
      const width = (bounds[4 * at + 2] ?? 0) - (bounds[4 * at] ?? 0);
      bodies[4 * at] = inner ? (innerValue[index] ?? 0) : (leafValue[index] ?? 0);
      bodies[4 * at + 1] = inner ? (innerX[index] ?? 0) : (x[index] ?? 0);
      bodies[4 * at + 2] = inner ? (innerY[index] ?? 0) : (y[index] ?? 0);
      bodies[4 * at + 3] = (width * width) / theta2;
    }
  }

  function force(alpha: number): void {
    arrays.read();
    const { x: xs, y: ys, vx, vy } = arrays;
    const count = xs.length;
    tree.build(xs, ys, count);
    accumulate();
    const { walkLength, walk, nextPoint } = tree;
    const quads = bodies;

    for (let node = 0; node < count; node++) {
      const nodeX = xs[node] ?? 0;
      const nodeY = ys[node] ?? 0;
      let nodeVx = vx[node] ?? 0;
      let nodeVy = vy[node] ?? 0;
      let at = 0;
      while (at < walkLength) {
        const value = quads[4 * at] ?? 0;
        if (!value) {
          at = walk[2 * at + 1] ?? 0;
          continue;
        }
        let dx = (quads[4 * at + 1] ?? 0) - nodeX;
        let dy = (quads[4 * at + 2] ?? 0) - nodeY;
        let l = dx * dx + dy * dy;

        // Far enough away: the whole quadrant acts as one body, and its subtree is skipped.
        if ((quads[4 * at + 3] ?? 0) < l) {
          if (dx === 0) {
            dx = jiggle(random);
            l += dx * dx;
          }
          if (dy === 0) {
            dy = jiggle(random);
            l += dy * dy;
          }
          if (l < distanceMin2) l = Math.sqrt(distanceMin2 * l);
          nodeVx += (dx * value * alpha) / l;
          nodeVy += (dy * value * alpha) / l;
          at = walk[2 * at + 1] ?? 0;
          continue;
        }
        const ref = walk[2 * at] ?? 0;
        at++;
        // An inner quadrant too near: its children follow it.
        if (ref > 0) continue;
        let member = leafPointOf(ref);

        // A near leaf: each of its points acts on its own; a point coincident with this node gets a random nudge.
        if (member !== node || (nextPoint[member] ?? -1) >= 0) {
          if (dx === 0) {
            dx = jiggle(random);
            l += dx * dx;
          }
          if (dy === 0) {
            dy = jiggle(random);
            l += dy * dy;
          }
          if (l < distanceMin2) l = Math.sqrt(distanceMin2 * l);
        }
        for (; member >= 0; member = nextPoint[member] ?? -1) {
          if (member === node) continue;
          const pull = (strength * alpha) / l;
          nodeVx += dx * pull;
          nodeVy += dy * pull;
        }
      }
      vx[node] = nodeVx;
      vy[node] = nodeVy;
    }
    arrays.writeVelocities();
  }

  force.initialize = (nodes: SimulationNode[], source: () => number) => {
    arrays = new NodeArrays(nodes);
    random = source;
    tree = new FlatQuadtree(nodes.length);
    leafValue = new Float64Array(nodes.length);
  };
  return force;
}

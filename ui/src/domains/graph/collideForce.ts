import type { Force } from 'd3-force';
import { FlatQuadtree } from './flatQuadtree';
import { jiggle, NodeArrays, type SimulationNode } from './nodeArrays';

// Nodes kept apart as discs of one radius: two discs that would overlap after this step are pushed apart along the
// line between them. It computes what d3's forceCollide computes for equal radii and one iteration, pair by pair in
// the same order, so layouts come out the same; it exists because d3's version rebuilds a quadtree of objects on
// every step, which is too slow for graphs of thousands of nodes.

export interface CollideOptions {
  radius: number;
  /** How much of an overlap one step removes, from 0 to 1. */
  strength: number;
}

export function collideForce({ radius, strength }: CollideOptions): Force<SimulationNode, undefined> {
  let arrays = new NodeArrays([]);
  let random: () => number = Math.random;
  let tree = new FlatQuadtree(0);
  // Where each node will be after this step, before any push: the points the tree is built from.
  let aheadX = new Float64Array(0);
  let aheadY = new Float64Array(0);

  function force(): void {
    arrays.read();
    const { x, y, vx, vy } = arrays;
    const count = x.length;
    for (let node = 0; node < count; node++) {
      aheadX[node] = (x[node] ?? 0) + (vx[node] ?? 0);
      aheadY[node] = (y[node] ?? 0) + (vy[node] ?? 0);
    }
    tree.build(aheadX, aheadY, count);

    const ri = radius;
    const ri2 = ri * ri;
    const rj = radius;
    const reach = ri + rj;
    const rj2 = rj * rj;
    const share = rj2 / (ri2 + rj2);
    const otherShare = 1 - share;

    const { walkLength, walk, bounds } = tree;

    for (let node = 0; node < count; node++) {
      const xi = (x[node] ?? 0) + (vx[node] ?? 0);
      const yi = (y[node] ?? 0) + (vy[node] ?? 0);
      let nodeVx = vx[node] ?? 0;
      let nodeVy = vy[node] ?? 0;
      let at = 0;
      while (at < walkLength) {
        const ref = walk[2 * at] ?? 0;
        if (ref > 0) {
          // An inner quadrant out of reach is skipped with its subtree; one within reach is entered.
          const b = 4 * at;
          const outOfReach =
            (bounds[b] ?? 0) > xi + reach ||
            (bounds[b + 2] ?? 0) < xi - reach ||
            (bounds[b + 1] ?? 0) > yi + reach ||
            (bounds[b + 3] ?? 0) < yi - reach;
          at = outOfReach ? (walk[2 * at + 1] ?? 0) : at + 1;
          continue;
        }
        at++;
        // Only the point heading a leaf takes part, as in d3; each pair is handled once, by its lower index.
        const other = -ref - 1;
        if (other <= node) continue;
        let dx = xi - (x[other] ?? 0) - (vx[other] ?? 0);
        let dy = yi - (y[other] ?? 0) - (vy[other] ?? 0);
        let l = dx * dx + dy * dy;
        if (!(l < reach * reach)) continue;
        if (dx === 0) {
          dx = jiggle(random);
          l += dx * dx;
        }
        if (dy === 0) {
          dy = jiggle(random);
          l += dy * dy;
        }
        l = Math.sqrt(l);
        l = ((reach - l) / l) * strength;
        dx *= l;
        dy *= l;
        nodeVx += dx * share;
        nodeVy += dy * share;
        vx[other] = (vx[other] ?? 0) - dx * otherShare;
        vy[other] = (vy[other] ?? 0) - dy * otherShare;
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
    aheadX = new Float64Array(nodes.length);
    aheadY = new Float64Array(nodes.length);
  };
  return force;
}

// A point quadtree kept in typed arrays, built exactly as d3-quadtree builds one from the same points: the same
// square extent, the same splits and the same chains of coincident points. Its quadrants are also laid out in the
// order d3's depth-first visit reaches them, each with the position just past its subtree, so that a force can walk
// the tree as a plain loop that skips a subtree by jumping, and still meet the quadrants in d3's order and reach
// the same sums. Rebuilding d3's tree of objects on every step of a layout is what makes a graph of thousands of
// nodes slow; these arrays are reused from step to step.

/**
 * A reference to a quadrant: 0 is none, a positive value k is the inner quadrant k - 1, a negative value -(p + 1)
 * is the leaf whose chain starts at point p.
 */
export type QuadRef = number;

export const NO_QUAD: QuadRef = 0;
export const innerRef = (quad: number): QuadRef => quad + 1;
export const leafRef = (point: number): QuadRef => -point - 1;
export const innerOf = (ref: QuadRef) => ref - 1;
export const leafPointOf = (ref: QuadRef) => -ref - 1;

export class FlatQuadtree {
  /** The tree's extent: the square [x0, x1) × [y0, y1). */
  x0 = NaN;
  y0 = NaN;
  x1 = NaN;
  y1 = NaN;
  root: QuadRef = NO_QUAD;
  /** The four children of each inner quadrant, in d3's order: top left, top right, bottom left, bottom right. */
  children: Int32Array;
  innerCount = 0;
  /** The next point of a leaf's chain of coincident points, or -1. The point added last heads the chain. */
  nextPoint: Int32Array;

  /**
   * The quadrants in visiting order. For the quadrant at position i: its reference at walk[2i] and the position
   * just past its subtree at walk[2i + 1]; its bounds x0, y0, x1, y1 at bounds[4i] to bounds[4i + 3]. Each walk
   * reads them side by side.
   */
  walkLength = 0;
  walk: Int32Array;
  bounds: Float64Array;

  private depth = 0;
  private xs: Float64Array = new Float64Array(0);
  private ys: Float64Array = new Float64Array(0);
  private stackRef = new Int32Array(0);
  private stackParent = new Int32Array(0);
  private stackBounds = new Float64Array(0);
  private sizes = new Int32Array(0);

  constructor(pointCount: number) {
    this.nextPoint = new Int32Array(pointCount);
    const capacity = Math.max(16, 2 * pointCount);
    this.children = new Int32Array(4 * capacity);
    this.walk = new Int32Array(0);
    this.bounds = new Float64Array(0);
  }

  /** Rebuilds the tree from these points (points with a coordinate that is not a number are left out). */
  build(xs: Float64Array, ys: Float64Array, count: number): void {
    if (this.nextPoint.length < count) this.nextPoint = new Int32Array(count);
    this.xs = xs;
    this.ys = ys;
    this.root = NO_QUAD;
    this.innerCount = 0;
    this.depth = 0;
    this.walkLength = 0;
    this.x0 = this.y0 = this.x1 = this.y1 = NaN;

    let minX = Infinity;
    let minY = Infinity;
    let maxX = -Infinity;
    let maxY = -Infinity;
    for (let point = 0; point < count; point++) {
      const x = xs[point] ?? 0;
      const y = ys[point] ?? 0;
      if (Number.isNaN(x) || Number.isNaN(y)) continue;
      if (x < minX) minX = x;
      if (x > maxX) maxX = x;
      if (y < minY) minY = y;
      if (y > maxY) maxY = y;
    }
    if (minX > maxX || minY > maxY) return;

    // An extent with integer corners, doubled until it covers every point: doubling then never moves a boundary.
    const x0 = Math.floor(minX);
    const y0 = Math.floor(minY);
    let size = 1;
    while (x0 > maxX || maxX >= x0 + size || y0 > maxY || maxY >= y0 + size) size *= 2;
    this.x0 = x0;
    this.y0 = y0;
    this.x1 = x0 + size;
    this.y1 = y0 + size;

    for (let point = 0; point < count; point++) {
      const x = xs[point] ?? 0;
      const y = ys[point] ?? 0;
      if (!Number.isNaN(x) && !Number.isNaN(y)) this.add(point, x, y);
    }
    this.layOutWalk();
  }

  private add(point: number, x: number, y: number): void {
    this.nextPoint[point] = -1;
    if (this.root === NO_QUAD) {
      this.root = leafRef(point);
      return;
    }
    let x0 = this.x0;
    let y0 = this.y0;
    let x1 = this.x1;
    let y1 = this.y1;
    let node = this.root;
    let parent = -1;
    let slot = 0;
    let depth = 0;

    while (node > 0) {
      const xm = (x0 + x1) / 2;
      const ym = (y0 + y1) / 2;
      const right = x >= xm;
      const bottom = y >= ym;
      if (right) x0 = xm;
      else x1 = xm;
      if (bottom) y0 = ym;
      else y1 = ym;
      parent = innerOf(node);
      slot = ((bottom ? 1 : 0) << 1) | (right ? 1 : 0);
      node = this.children[4 * parent + slot] ?? 0;
      depth++;
      if (node === NO_QUAD) {
        this.children[4 * parent + slot] = leafRef(point);
        return;
      }
    }

    const existing = leafPointOf(node);
    const xp = this.xs[existing] ?? 0;
    const yp = this.ys[existing] ?? 0;
    if (x === xp && y === yp) {
      this.nextPoint[point] = existing;
      this.place(parent, slot, leafRef(point));
      return;
    }

    // Split the leaf until the old and the new point fall into different quadrants.
    let newSlot: number;
    let oldSlot: number;
    do {
      const quad = this.newInner();
      this.place(parent, slot, innerRef(quad));
      parent = quad;
      depth++;
      const xm = (x0 + x1) / 2;
      const ym = (y0 + y1) / 2;
      const right = x >= xm;
      const bottom = y >= ym;
      if (right) x0 = xm;
      else x1 = xm;
      if (bottom) y0 = ym;
      else y1 = ym;
      newSlot = ((bottom ? 1 : 0) << 1) | (right ? 1 : 0);
      oldSlot = ((yp >= ym ? 1 : 0) << 1) | (xp >= xm ? 1 : 0);
      slot = newSlot;
    } while (newSlot === oldSlot);
    this.children[4 * parent + oldSlot] = node;
    this.children[4 * parent + newSlot] = leafRef(point);
    if (depth > this.depth) this.depth = depth;
  }

  /** Puts a quadrant into a parent's slot, or at the root when there is no parent. */
  private place(parent: number, slot: number, ref: QuadRef): void {
    if (parent < 0) this.root = ref;
    else this.children[4 * parent + slot] = ref;
  }

  private newInner(): number {
    const quad = this.innerCount++;
    if (4 * this.innerCount > this.children.length) {
      const grown = new Int32Array(this.children.length * 2);
      grown.set(this.children);
      this.children = grown;
    }
    this.children.fill(NO_QUAD, 4 * quad, 4 * quad + 4);
    return quad;
  }

  /** Puts the quadrants in the order of d3's visit: a quadrant, then its children's subtrees from first to last. */
  private layOutWalk(): void {
    if (this.root === NO_QUAD) return;
    const total = this.innerCount + this.xs.length;
    if (this.walk.length < 2 * total) {
      this.walk = new Int32Array(2 * total);
      this.bounds = new Float64Array(4 * total);
    }
    const stackSize = 3 * this.depth + 4;
    if (this.stackRef.length < stackSize) {
      this.stackRef = new Int32Array(2 * stackSize);
      this.stackParent = new Int32Array(2 * stackSize);
      this.stackBounds = new Float64Array(4 * 2 * stackSize);
    }
    const { children, stackRef, stackParent, stackBounds, walk, bounds } = this;

    // A quadrant waits on the stack with its bounds, computed from its parent's as d3 computes them, and the
    // position of its parent; children go on last to first so that the first comes off first.
    let size = 0;
    const push = (ref: QuadRef, parent: number, x0: number, y0: number, x1: number, y1: number) => {
      if (ref === NO_QUAD) return;
      stackRef[size] = ref;
      stackParent[size] = parent;
      stackBounds[4 * size] = x0;
      stackBounds[4 * size + 1] = y0;
      stackBounds[4 * size + 2] = x1;
      stackBounds[4 * size + 3] = y1;
      size++;
    };
    push(this.root, -1, this.x0, this.y0, this.x1, this.y1);
    let length = 0;
    while (size > 0) {
      size--;
      const ref = stackRef[size] ?? 0;
      const x0 = stackBounds[4 * size] ?? 0;
      const y0 = stackBounds[4 * size + 1] ?? 0;
      const x1 = stackBounds[4 * size + 2] ?? 0;
      const y1 = stackBounds[4 * size + 3] ?? 0;
      const at = length++;
      walk[2 * at] = ref;
      // The parent's position stands in for the end until the subtree sizes are summed below.
      walk[2 * at + 1] = stackParent[size] ?? 0;
      bounds[4 * at] = x0;
      bounds[4 * at + 1] = y0;
      bounds[4 * at + 2] = x1;
      bounds[4 * at + 3] = y1;
      if (ref > 0) {
        const base = 4 * innerOf(ref);
        const xm = (x0 + x1) / 2;
        const ym = (y0 + y1) / 2;
        push(children[base + 3] ?? 0, at, xm, ym, x1, y1);
        push(children[base + 2] ?? 0, at, x0, ym, xm, y1);
        push(children[base + 1] ?? 0, at, xm, y0, x1, ym);
        push(children[base] ?? 0, at, x0, y0, xm, ym);
      }
    }
    this.walkLength = length;

    // A subtree directly follows its root, so adding sizes from the back reaches every parent after its children.
    if (this.sizes.length < length) this.sizes = new Int32Array(total);
    const sizes = this.sizes.fill(1, 0, length);
    for (let at = length - 1; at > 0; at--) {
      const parent = walk[2 * at + 1] ?? 0;
      sizes[parent] = (sizes[parent] ?? 0) + (sizes[at] ?? 0);
    }
    for (let at = 0; at < length; at++) walk[2 * at + 1] = at + (sizes[at] ?? 0);
  }
}

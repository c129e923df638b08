// Which parts of a painted graph can show in the view: the visible rectangle in graph coordinates, and whether a
// node, an edge or a label can reach into it. The tests are generous (a bounding box, a wide label) so that
// nothing visible is ever left out; something just outside may be painted for nothing.

export interface ViewRect {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

/** The widest node reaches this far from its centre. */
export const NODE_REACH = 14;

/** A 9 px monospace label is at most this wide per letter. */
const LABEL_LETTER_WIDTH = 6;

/** The part of the graph a view of this size shows under a zoom of scale k and offset (x, y). */
export function visibleRect(transform: { x: number; y: number; k: number }, width: number, height: number): ViewRect {
  return {
    left: -transform.x / transform.k,
    top: -transform.y / transform.k,
    right: (width - transform.x) / transform.k,
    bottom: (height - transform.y) / transform.k,
  };
}

/** Whether a box around (x, y) reaching `reach` each way meets the view. */
export function nearView(view: ViewRect, x: number, y: number, reach: number): boolean {
  return x + reach >= view.left && x - reach <= view.right && y + reach >= view.top && y - reach <= view.bottom;
}

/** Whether a straight edge can cross the view: its bounding box meets it. */
export function edgeNearView(view: ViewRect, x1: number, y1: number, x2: number, y2: number): boolean {
  return (
    Math.max(x1, x2) >= view.left &&
    Math.min(x1, x2) <= view.right &&
    Math.max(y1, y2) >= view.top &&
    Math.min(y1, y2) <= view.bottom
  );
}

/** Whether a label starting beside a node at (x, y) can reach into the view. */
export function labelNearView(view: ViewRect, x: number, y: number, radius: number, letters: number): boolean {
  const start = x + radius + 3;
  return (
    start + letters * LABEL_LETTER_WIDTH >= view.left &&
    start <= view.right &&
    y + 12 >= view.top &&
    y - 12 <= view.bottom
  );
}

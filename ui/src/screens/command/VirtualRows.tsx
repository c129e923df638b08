import {
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type KeyboardEvent,
  type ReactNode,
  type RefObject,
} from 'react';
import './VirtualRows.css';

// A scrolling list that mounts only the rows in view (plus a margin). Every row's height is known up front
// from the row itself, so positions are a running sum and no row is ever measured.

/** Viewport height assumed until the element has been measured, and wherever layout gives none. */
const FALLBACK_VIEWPORT_PX = 800;
/** Rows kept mounted above and below the viewport, in pixels, so a fast scroll does not show blanks. */
const OVERSCAN_PX = 240;

/** The top of each row, with the total height as the last entry. */
export function rowOffsets(heights: readonly number[]): number[] {
  const offsets = new Array<number>(heights.length + 1);
  offsets[0] = 0;
  for (let i = 0; i < heights.length; i += 1) offsets[i + 1] = (offsets[i] as number) + (heights[i] as number);
  return offsets;
}

/** First index whose offset is above `y`, over the sorted offsets. */
function firstOffsetAbove(offsets: readonly number[], y: number): number {
  let low = 0;
  let high = offsets.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if ((offsets[middle] as number) > y) high = middle;
    else low = middle + 1;
  }
  return low;
}

/** The rows [start, end) that overlap the band from `top` to `bottom`. */
export function visibleRange(offsets: readonly number[], top: number, bottom: number): { start: number; end: number } {
  const count = offsets.length - 1;
  const start = Math.min(Math.max(firstOffsetAbove(offsets, top) - 1, 0), count);
  const end = Math.min(Math.max(firstOffsetAbove(offsets, bottom - 1), start), count);
  return { start, end };
}

interface VirtualRowsProps<Row> {
  rows: readonly Row[];
  /** Keep this function stable: positions are recomputed whenever it or the rows change. */
  heightOf: (row: Row) => number;
  keyOf: (row: Row) => string;
  renderRow: (row: Row) => ReactNode;
  className?: string;
  label?: string;
}

/** The control each row draws, which the arrow keys move the focus between. */
const ROW_CONTROL = '.virtual-rows__row > button';

/**
 * The list is one stop of Tab; inside it the arrows move the focus from row to row (the next row is always
 * mounted, within the margin), and Home and End scroll to the first or last row and focus it once drawn.
 */
function useRowKeys(viewportRef: RefObject<HTMLDivElement | null>, onScrolled: (top: number) => void) {
  const focusOnDraw = useRef<'first' | 'last' | null>(null);
  useLayoutEffect(() => {
    if (!focusOnDraw.current || !viewportRef.current) return;
    const controls = viewportRef.current.querySelectorAll<HTMLElement>(ROW_CONTROL);
    (focusOnDraw.current === 'first' ? controls[0] : controls[controls.length - 1])?.focus();
    focusOnDraw.current = null;
  });
  return (event: KeyboardEvent<HTMLDivElement>) => {
    const viewport = event.currentTarget;
    if (event.key === 'Home' || event.key === 'End') {
      event.preventDefault();
      focusOnDraw.current = event.key === 'Home' ? 'first' : 'last';
      viewport.scrollTop = event.key === 'Home' ? 0 : viewport.scrollHeight;
      onScrolled(viewport.scrollTop);
      return;
    }
    const step = event.key === 'ArrowDown' ? 1 : event.key === 'ArrowUp' ? -1 : 0;
    if (step === 0) return;
    event.preventDefault();
    const controls = [...viewport.querySelectorAll<HTMLElement>(ROW_CONTROL)];
    const at = controls.indexOf(document.activeElement as HTMLElement);
    const next =
      at < 0
        ? controls.find((control) => control.getBoundingClientRect().bottom > viewport.getBoundingClientRect().top)
        : controls[at + step];
    next?.focus();
  };
}

export function VirtualRows<Row>({ rows, heightOf, keyOf, renderRow, className, label }: VirtualRowsProps<Row>) {
  const viewportRef = useRef<HTMLDivElement>(null);
  const [scrollTop, setScrollTop] = useState(0);
  const onKeyDown = useRowKeys(viewportRef, setScrollTop);
  const [viewportHeight, setViewportHeight] = useState(FALLBACK_VIEWPORT_PX);

  // The height is read only when the resize observer reports, after the engine has laid the page out: reading it
  // while mounting would force a layout of the whole page in the middle of the commit.
  useEffect(() => {
    const viewport = viewportRef.current;
    if (!viewport || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(() => setViewportHeight(viewport.clientHeight || FALLBACK_VIEWPORT_PX));
    observer.observe(viewport);
    return () => observer.disconnect();
  }, []);

  const offsets = useMemo(() => rowOffsets(rows.map(heightOf)), [rows, heightOf]);
  const total = offsets[offsets.length - 1] as number;
  // A list that shrank under a scrolled viewport is drawn from its new end until the next scroll event arrives.
  const top = Math.min(scrollTop, Math.max(total - viewportHeight, 0));
  const { start, end } = visibleRange(offsets, top - OVERSCAN_PX, top + viewportHeight + OVERSCAN_PX);

  const mounted: ReactNode[] = [];
  for (let index = start; index < end; index += 1) {
    const row = rows[index] as Row;
    const top = offsets[index] as number;
    mounted.push(
      <div
        key={keyOf(row)}
        role="listitem"
        aria-setsize={rows.length}
        aria-posinset={index + 1}
        className="virtual-rows__row"
        style={{ top, height: (offsets[index + 1] as number) - top }}
      >
        {renderRow(row)}
      </div>,
    );
  }

  return (
    <div
      ref={viewportRef}
      className={className ? `virtual-rows ${className}` : 'virtual-rows'}
      role="list"
      aria-label={label}
      tabIndex={0}
      onKeyDown={onKeyDown}
      onScroll={(event) => setScrollTop(event.currentTarget.scrollTop)}
    >
      <div className="virtual-rows__body" style={{ height: total }}>
        {mounted}
      </div>
    </div>
  );
}

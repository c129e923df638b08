import { useEffect } from 'react';
import { useLastPolled } from '../api';
import { polledEntryLists } from './paletteEntries';
import { prepareSearch } from './ranking';

/**
 * Builds the palette's session and handoff entries and starts their search snapshots while the page is idle, each
 * time a poll brings a new answer, so that neither the palette's first opening nor its first keystroke waits for
 * thousands of entries. The snapshots then fill themselves in idle slices.
 */
export function usePaletteSearchAhead(): void {
  const { sessions, queue } = useLastPolled();
  useEffect(() => {
    if (!sessions && queue.length === 0) return;
    return whenIdle(() => prepareSearch(polledEntryLists(sessions, queue)));
  }, [sessions, queue]);
}

// WebKit has no idle callbacks: there the work waits a second, past the drawing that a new answer sets off.
const WITHOUT_IDLE_CALLBACKS_MS = 1000;

function whenIdle(run: () => void): () => void {
  if (typeof requestIdleCallback === 'function') {
    const id = requestIdleCallback(run, { timeout: 2000 });
    return () => cancelIdleCallback(id);
  }
  const id = setTimeout(run, WITHOUT_IDLE_CALLBACKS_MS);
  return () => clearTimeout(id);
}

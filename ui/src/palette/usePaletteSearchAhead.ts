import { useEffect } from 'react';
import { useLastPolled } from '../api';
import { polledEntryLists } from '../app/actionRegistry';
import { prepareSearch } from './ranking';
import { warmUpSearch } from './searchWarmUp';

/**
 * Builds the palette's session and handoff entries and starts their search snapshots while the page is idle, each
 * time a poll brings a new answer, so that neither the palette's first opening nor its first keystroke waits for
 * thousands of entries. The snapshots then fill themselves in idle slices, and the search's code is warmed up.
 */
export function usePaletteSearchAhead(): void {
  const { sessions, queue } = useLastPolled();
  useEffect(() => {
    if (!sessions && queue.length === 0) return;
    return whenIdle(() => {
      prepareSearch(polledEntryLists({ sessions, queue }));
      warmUpSearch((step) => whenIdle(step, WARM_UP_STEP_WITHOUT_IDLE_CALLBACKS_MS));
    });
  }, [sessions, queue]);
}

// WebKit has no idle callbacks: there the work waits a second, past the drawing that a new answer sets off.
const WITHOUT_IDLE_CALLBACKS_MS = 1000;

// Each query of the warm-up is short, so without idle callbacks they follow each other a frame or so apart.
const WARM_UP_STEP_WITHOUT_IDLE_CALLBACKS_MS = 20;

function whenIdle(run: () => void, withoutIdleCallbacksMs = WITHOUT_IDLE_CALLBACKS_MS): () => void {
  if (typeof requestIdleCallback === 'function') {
    const id = requestIdleCallback(run, { timeout: 2000 });
    return () => cancelIdleCallback(id);
  }
  const id = setTimeout(run, withoutIdleCallbacksMs);
  return () => clearTimeout(id);
}

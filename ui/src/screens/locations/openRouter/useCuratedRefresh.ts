import { useCallback, useEffect, useState } from 'react';
import { getCuratedModels, useCuratedModels } from '../../../api';
import { useOpenRouterStore } from '../../../state';
import { CURATED_REFRESH_MS, curatedChange, curatedListOf } from './curatedList';

/** Takes a fetched curated list into the store when it changed, or always when `force`d. */
function takeCuratedList(document: unknown, force: boolean): void {
  const list = curatedListOf(document);
  if (!list) return;
  const store = useOpenRouterStore.getState();
  const change = curatedChange(list, store.curatedHash, force);
  if (change) {
    store.setModels(change.models);
    store.setCuratedHash(change.curatedHash);
  }
  store.setLastCuratedFetch(Date.now());
}

const takeFetched = (document: unknown) => takeCuratedList(document, false);

/** Fetches the curated list once now and every hour while it is shown; `refresh` forces a replacement. */
export function useCuratedRefresh(): { refreshing: boolean; refresh: () => void } {
  const { fetching } = useCuratedModels(CURATED_REFRESH_MS, takeFetched);
  const [forcing, setForcing] = useState(false);

  const refresh = useCallback(async () => {
    setForcing(true);
    try {
      takeCuratedList(await getCuratedModels(), true);
    } finally {
      setForcing(false);
    }
  }, []);

  return { refreshing: fetching || forcing, refresh: () => void refresh() };
}

/** The current time, renewed every second while the caller is shown. */
export function useSecondTicks(): number {
  const [now, setNow] = useState(Date.now);
  useEffect(() => {
    const ticks = setInterval(() => setNow(Date.now()), 1000);
    return () => clearInterval(ticks);
  }, []);
  return now;
}

import { useCallback, useEffect, useState } from 'react';
import { getCuratedModels } from '../../../api';
import { useOpenRouterStore } from '../../../state';
import { CURATED_REFRESH_MS, curatedChange, curatedListOf } from './curatedList';

/** Fetches the curated list once now and every hour while it is shown; `refresh` forces a replacement. */
export function useCuratedRefresh(): { refreshing: boolean; refresh: () => void } {
  const [refreshing, setRefreshing] = useState(false);

  const fetchList = useCallback(async (force: boolean) => {
    setRefreshing(true);
    try {
      const list = curatedListOf(await getCuratedModels());
      if (!list) return;
      const store = useOpenRouterStore.getState();
      const change = curatedChange(list, store.curatedHash, force);
      if (change) {
        store.setModels(change.models);
        store.setCuratedHash(change.curatedHash);
      }
      store.setLastCuratedFetch(Date.now());
    } finally {
      setRefreshing(false);
    }
  }, []);

  useEffect(() => {
    void fetchList(false);
    const hourly = setInterval(() => void fetchList(false), CURATED_REFRESH_MS);
    return () => clearInterval(hourly);
  }, [fetchList]);

  return { refreshing, refresh: () => void fetchList(true) };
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

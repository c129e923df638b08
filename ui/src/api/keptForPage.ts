import { useCallback } from 'react';
import useSWR from 'swr';

// An answer kept for the page's life: asked for when first needed, shown at once whenever what needs it is shown
// again, and asked for again only on demand (`refresh`), not on every mount, focus or reconnection. The connection
// mode, and so the server asked, is fixed for a page load: another server is another page, which asks afresh.
const KEPT_FOR_PAGE = {
  revalidateIfStale: false,
  revalidateOnFocus: false,
  revalidateOnReconnect: false,
  shouldRetryOnError: false,
};

/** The kept answer under `key` (undefined until the first one), and `refresh` to ask again meanwhile showing it. */
export function useKeptForPage<T>(key: string, load: () => Promise<T>): { value: T | undefined; refresh: () => void } {
  const { data, mutate } = useSWR(key, load, KEPT_FOR_PAGE);
  const refresh = useCallback(() => void mutate(), [mutate]);
  return { value: data, refresh };
}

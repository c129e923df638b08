import type { SWRConfiguration } from 'swr';

// The timing rules every polled key follows. The cache is the page's; these rules travel with each hook so
// that a component polls the same way wherever it is mounted.

const RETRY_BASE_MS = 5000;
const SLOW_RETRY_BASE_MS = 10000;

interface NetworkInformation {
  effectiveType?: string;
  saveData?: boolean;
}

function onSlowConnection(): boolean {
  const connection = (navigator as Navigator & { connection?: NetworkInformation }).connection;
  return (
    !!connection &&
    (connection.effectiveType === 'slow-2g' || connection.effectiveType === '2g' || !!connection.saveData)
  );
}

/**
 * Wait before retry number `retry` (1 for the first): the base doubled per retry up to 2^8, scaled by a random
 * factor between 0.5 and 1.5 and rounded down to whole multiples of the base.
 */
export function retryDelay(retry: number, random: number, slow: boolean): number {
  const base = slow ? SLOW_RETRY_BASE_MS : RETRY_BASE_MS;
  return Math.floor((random + 0.5) * 2 ** Math.min(retry, 8)) * base;
}

const pageIsActive = () => document.visibilityState !== 'hidden' && navigator.onLine !== false;

export const pollingRules: SWRConfiguration = {
  dedupingInterval: 2000,
  focusThrottleInterval: 5000,
  revalidateOnFocus: true,
  revalidateOnReconnect: true,
  refreshWhenHidden: false,
  refreshWhenOffline: false,
  shouldRetryOnError: true,
  onErrorRetry: (_error, _key, _config, revalidate, { retryCount }) => {
    setTimeout(
      () => {
        // A retry that comes due while the page is hidden or offline is dropped; focus or reconnect refetch.
        if (pageIsActive()) void revalidate({ retryCount });
      },
      retryDelay(retryCount, Math.random(), onSlowConnection()),
    );
  },
};

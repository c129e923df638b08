import { useEffect, useState } from 'react';

export type Fetched<T> = { state: 'loading' } | { state: 'failed' } | { state: 'done'; value: T };

/**
 * Fetches once for each key (nothing without one); an answer for an earlier key is dropped. Pass a function that
 * keeps its identity (a module function), or each render fetches again.
 */
export function useFetched<T>(key: string | null, load: (key: string) => Promise<T>): Fetched<T> {
  const [result, setResult] = useState<{ key: string; fetched: Fetched<T> } | null>(null);

  useEffect(() => {
    if (!key) return;
    let current = true;
    load(key).then(
      (value) => current && setResult({ key, fetched: { state: 'done', value } }),
      () => current && setResult({ key, fetched: { state: 'failed' } }),
    );
    return () => {
      current = false;
    };
  }, [key, load]);

  return result && result.key === key ? result.fetched : { state: 'loading' };
}

import { useEffect, useState } from 'react';

/** False while the first drawing happens, true from the first effect on: persisted state is in place by then. */
export function useHydrated(): boolean {
  const [hydrated, setHydrated] = useState(false);
  useEffect(() => setHydrated(true), []);
  return hydrated;
}

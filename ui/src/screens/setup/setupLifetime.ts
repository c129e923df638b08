import { useCallback, useEffect, useRef } from 'react';

/**
 * Lets a step drop answers that arrive too late. `begin()` at the start of some work gives a check that stays
 * true only while the component is still the same showing: once it is gone (left, or replaced by the offline
 * card), every answer to work begun earlier is ignored.
 */
export function useShowingGuard(): () => () => boolean {
  const showing = useRef(0);
  useEffect(
    () => () => {
      showing.current += 1;
    },
    [],
  );
  return useCallback(() => {
    const mine = showing.current;
    return () => showing.current === mine;
  }, []);
}

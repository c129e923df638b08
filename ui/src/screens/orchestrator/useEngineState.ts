import { useCallback, useEffect, useRef, useState } from 'react';
import { getOrchestrator, type EngineState } from '../../api';

export const ENGINE_REFRESH_MS = 10_000;

/**
 * The engine's state, loaded when the caller mounts and every 10 s until it unmounts. A failed load keeps the
 * last state; `loaded` turns true after the first attempt whatever its outcome.
 */
export function useEngineState() {
  const [state, setState] = useState<EngineState | null>(null);
  const [loaded, setLoaded] = useState(false);
  const mounted = useRef(true);

  const reload = useCallback(async () => {
    try {
      const answer = await getOrchestrator();
      if (mounted.current) setState(answer);
    } catch {
      // The previous state stays on screen; the next poll tries again.
    }
    if (mounted.current) setLoaded(true);
  }, []);

  useEffect(() => {
    mounted.current = true;
    void reload();
    const timer = setInterval(() => void reload(), ENGINE_REFRESH_MS);
    return () => {
      mounted.current = false;
      clearInterval(timer);
    };
  }, [reload]);

  return { state, loaded, reload };
}

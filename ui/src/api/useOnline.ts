import { useEffect, useState } from 'react';
import { internetReachable } from './connectivity';

export const ONLINE_PROBE_INTERVAL_MS = 30000;

/** Whether the internet is reachable (not whether the API service is): probed now and every 30 s. */
export function useOnline(): boolean {
  const [online, setOnline] = useState(true);

  useEffect(() => {
    let live = true;
    const probe = () => {
      void internetReachable().then((reachable) => {
        if (live) setOnline(reachable);
      });
    };
    const wentOnline = () => setOnline(true);
    const wentOffline = () => setOnline(false);
    probe();
    const timer = setInterval(probe, ONLINE_PROBE_INTERVAL_MS);
    window.addEventListener('online', wentOnline);
    window.addEventListener('offline', wentOffline);
    return () => {
      live = false;
      clearInterval(timer);
      window.removeEventListener('online', wentOnline);
      window.removeEventListener('offline', wentOffline);
    };
  }, []);

  return online;
}

import { useEffect, useState } from 'react';
import { getAppVersion, getIdentity, getMode, isDesktopShell } from '../../native';
import { systemInfo, type InfoPair } from './debugRules';

const orNull = <T>(request: Promise<T>): Promise<T | null> => request.catch(() => null);

/** What the shell knows about the installation, read when the screen is shown; empty outside the desktop shell. */
export function useSystemInfo(): InfoPair[] {
  const [pairs, setPairs] = useState<InfoPair[]>([]);
  useEffect(() => {
    if (!isDesktopShell) return;
    let showing = true;
    void Promise.all([orNull(getMode()), orNull(getAppVersion()), orNull(getIdentity())]).then(
      ([mode, version, identity]) => {
        if (showing) setPairs(systemInfo(mode, version, identity));
      },
    );
    return () => {
      showing = false;
    };
  }, []);
  return pairs;
}

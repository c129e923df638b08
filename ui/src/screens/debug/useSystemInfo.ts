import { useEffect, useState } from 'react';
import { getAppVersion, getIdentity, getMode, getRendering, isDesktopShell, type RenderingName } from '../../native';
import { systemInfo, type InfoPair } from './debugRules';

const orNull = <T>(request: Promise<T>): Promise<T | null> => request.catch(() => null);

export interface SystemInfo {
  pairs: InfoPair[];
  /** The saved rendering setting; null until read, and outside the desktop shell. */
  renderingSetting: RenderingName | null;
}

/** What the shell knows about the installation, read when the screen is shown; empty outside the desktop shell. */
export function useSystemInfo(): SystemInfo {
  const [info, setInfo] = useState<SystemInfo>({ pairs: [], renderingSetting: null });
  useEffect(() => {
    if (!isDesktopShell) return;
    let showing = true;
    void Promise.all([orNull(getMode()), orNull(getAppVersion()), orNull(getIdentity()), orNull(getRendering())]).then(
      ([mode, version, identity, rendering]) => {
        if (showing)
          setInfo({
            pairs: systemInfo(mode, version, identity, rendering),
            renderingSetting: rendering?.setting ?? null,
          });
      },
    );
    return () => {
      showing = false;
    };
  }, []);
  return info;
}

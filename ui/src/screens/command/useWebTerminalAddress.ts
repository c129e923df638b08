import { useEffect, useState } from 'react';
import { getMode, isDesktopShell } from '../../native';
import { webTerminalUrl } from './terminalBox';

let modeApiUrl: Promise<string | null> | null = null;

// The connection mode's API URL, read once per page load like the API base.
function readModeApiUrl(): Promise<string | null> {
  if (!isDesktopShell) return Promise.resolve(null);
  modeApiUrl ??= getMode().then(
    (mode) => (typeof mode.api_url === 'string' ? mode.api_url : null),
    () => null,
  );
  return modeApiUrl;
}

/** Turns a web terminal's port into its address on the API service's host; null until the host is known. */
export function useWebTerminalAddress(): ((port: number) => string) | null {
  const [apiUrl, setApiUrl] = useState<string | null | undefined>(undefined);
  useEffect(() => {
    let current = true;
    void readModeApiUrl().then((url) => current && setApiUrl(url));
    return () => {
      current = false;
    };
  }, []);
  if (apiUrl === undefined) return null;
  return (port) => webTerminalUrl(port, apiUrl);
}

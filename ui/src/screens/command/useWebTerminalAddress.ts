import { useEffect, useState } from 'react';
import { getMode, isDesktopShell } from '../../native';
import { webTerminalUrl } from './terminalBoxRules';

/**
 * Turns a web terminal's port into its address on the API service's host: the connection mode's host inside the
 * desktop shell, localhost outside it. Null while the shell has not answered, so no page loads from a wrong host.
 */
export function useWebTerminalAddress(): ((port: number) => string) | null {
  const [apiUrl, setApiUrl] = useState<string | null | undefined>(isDesktopShell ? undefined : null);
  useEffect(() => {
    if (!isDesktopShell) return;
    let current = true;
    getMode().then(
      (mode) => current && setApiUrl(typeof mode.api_url === 'string' ? mode.api_url : null),
      () => current && setApiUrl(null),
    );
    return () => {
      current = false;
    };
  }, []);
  if (apiUrl === undefined) return null;
  return (port) => webTerminalUrl(port, apiUrl);
}

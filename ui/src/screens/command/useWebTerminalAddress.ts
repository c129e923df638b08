import { useEffect, useState } from 'react';
import { holdForward, modeRoute } from '../../api';
import { getMode, isDesktopShell } from '../../native';
import { webTerminalUrl } from './terminalBoxRules';

// A tunnel's local end listens on this machine's loopback address alone.
const TUNNEL_END = 'http://127.0.0.1';

/**
 * The address of the web terminal on `port` of the API service's host: the connection mode's host inside the
 * desktop shell, localhost outside it. For a service reached through SSH the port is forwarded through the same
 * connection while the caller shows it, and released after. Null until known, so no page loads from a wrong host.
 */
export function useWebTerminalAddress(port: number): string | null {
  const [address, setAddress] = useState<{ port: number; url: string } | null>(null);
  useEffect(() => {
    if (!isDesktopShell) return;
    let current = true;
    let release = () => {};
    void getMode()
      .catch(() => null)
      .then(async (mode) => {
        if (!current) return;
        const route = modeRoute(mode);
        if (!route) {
          setAddress({ port, url: webTerminalUrl(port, typeof mode?.api_url === 'string' ? mode.api_url : null) });
          return;
        }
        const forward = holdForward({ sshHost: route.sshHost, remotePort: port });
        release = forward.release;
        const localPort = await forward.localPort.catch(() => null);
        if (current && localPort !== null) setAddress({ port, url: webTerminalUrl(localPort, TUNNEL_END) });
      });
    return () => {
      current = false;
      release();
    };
  }, [port]);
  if (!isDesktopShell) return webTerminalUrl(port, null);
  return address?.port === port ? address.url : null;
}

import { closeTunnel, getMode, isDesktopShell, listTunnels, openTunnel, type AppMode } from '../native';
import { API_PORT } from '../shared/servicePort';
import type { ServerEntry } from '../state';

// How the page reaches a service that listens on its server's loopback only: through an SSH tunnel that the
// desktop program keeps, whose local end is a port on this machine's loopback.

/** What is said where a server reached through SSH would be used outside the desktop app. */
export const SSH_NEEDS_DESKTOP = 'This server is reached through SSH, which only the desktop app can do.';

/** A port on an SSH host's loopback, as the tunnel commands name it. */
export interface SshRoute {
  sshHost: string;
  remotePort: number;
}

/** The SSH host (the given one, else the address's host) and the port the address names (else the service's). */
export function sshRoute(url: string, sshHost: string): SshRoute {
  let host = sshHost.trim();
  let port = API_PORT;
  try {
    const parsed = new URL(url);
    host ||= parsed.hostname.replace(/^\[(.*)\]$/, '$1');
    if (parsed.port) port = Number(parsed.port);
  } catch {
    // An unreadable address leaves the service's own port.
  }
  return { sshHost: host, remotePort: port };
}

/** The connection mode's route when it is reached through SSH; null when the page reaches it directly. */
export function modeRoute(mode: AppMode | null): SshRoute | null {
  return mode?.mode === 'remote' && mode.through_ssh === true ? sshRoute(mode.api_url, mode.ssh_host) : null;
}

const loopbackBase = (localPort: number) => `http://127.0.0.1:${localPort}`;

/** The base URL at the tunnel's local end; the desktop program opens the tunnel when it is not open yet. */
export async function tunnelledBase(route: SshRoute): Promise<string> {
  if (!isDesktopShell) throw new Error(SSH_NEEDS_DESKTOP);
  const { localPort } = await openTunnel(route.sshHost, route.remotePort);
  return loopbackBase(localPort);
}

/** Where the page reaches a saved server's service: its address, or the local end of its tunnel. */
export function serverBase(server: Pick<ServerEntry, 'url' | 'ssh_host' | 'through_ssh'>): Promise<string> {
  return server.through_ssh ? tunnelledBase(sshRoute(server.url, server.ssh_host)) : Promise.resolve(server.url);
}

/**
 * Null when the tunnel of `route` is up; else why it is not (the connection's last error, or a plain word): then the
 * SSH connection, not the service, is what fails.
 */
export async function tunnelState(route: SshRoute): Promise<string | null> {
  const reports = await listTunnels().catch(() => []);
  const report = reports.find((tunnel) => tunnel.sshHost === route.sshHost && tunnel.remotePort === route.remotePort);
  if (report?.state === 'up') return null;
  return report?.lastError || (report ? `The SSH tunnel is ${report.state}` : 'The SSH tunnel is not open');
}

/** The connection mode's tunnel: null when the mode is reached directly or the tunnel is up, else why it is down. */
export async function modeTunnelTrouble(): Promise<string | null> {
  if (!isDesktopShell) return null;
  const route = modeRoute(await getMode().catch(() => null));
  return route ? tunnelState(route) : null;
}

// Forwards of further ports (web terminals), shared by whatever shows the same one and released with the last.
const held = new Map<string, { holders: number; localPort: Promise<number> }>();

/** Forwards `route` while something shows it; `release` gives it up, and the forward ends with its last holder. */
export function holdForward(route: SshRoute): { localPort: Promise<number>; release: () => void } {
  const key = `${route.sshHost}\n${route.remotePort}`;
  let entry = held.get(key);
  if (!entry) {
    const localPort = openTunnel(route.sshHost, route.remotePort).then((opened) => opened.localPort);
    entry = { holders: 0, localPort };
    held.set(key, entry);
    const opened = entry;
    localPort.catch(() => held.get(key) === opened && held.delete(key));
  }
  entry.holders += 1;
  const holding = entry;
  let released = false;
  return {
    localPort: holding.localPort,
    release: () => {
      if (released) return;
      released = true;
      holding.holders -= 1;
      if (holding.holders > 0 || held.get(key) !== holding) return;
      held.delete(key);
      void closeTunnel(route.sshHost, route.remotePort).catch(() => null);
    },
  };
}

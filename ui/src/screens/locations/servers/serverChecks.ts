import { checkServerHealth, serverBase, sshRoute, tunnelState } from '../../../api';
import { isDesktopShell } from '../../../native';
import { useServersStore, type ServerEntry, type ServerStatus } from '../../../state';

/**
 * How a server's row stands: online when its service answers. For one reached through SSH a connection that
 * is down is what the row says, not an offline service; outside the desktop app such a server is not checked.
 */
export async function serverStatus(server: ServerEntry): Promise<ServerStatus> {
  if (server.through_ssh && !isDesktopShell) return 'unknown';
  let base: string;
  try {
    base = await serverBase(server);
  } catch {
    return server.through_ssh ? 'tunnel-down' : 'offline';
  }
  const answered = await checkServerHealth(base).catch(() => null);
  if (answered) return 'online';
  if (server.through_ssh && (await tunnelState(sshRoute(server.url, server.ssh_host))) !== null) return 'tunnel-down';
  return 'offline';
}

/** Checks every saved server one after the other and records how each stands. */
export async function checkEveryServer(): Promise<void> {
  for (const server of useServersStore.getState().servers) {
    useServersStore.getState().updateStatus(server.id, await serverStatus(server));
  }
}

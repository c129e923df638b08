import { sshRoute } from '../../../api';
import { installServiceRemote } from '../../../native';
import { useServersStore, type ServerEntry } from '../../../state';
import { REMOTE_APP_ROOT } from './serverAddress';
import { serverStatus } from './serverChecks';

/**
 * Takes a directly reached server off the network: reinstalls its service listening on the server's loopback only,
 * then switches its record to SSH and checks it through its tunnel. A failed reinstall changes nothing.
 */
export async function switchToSsh(server: ServerEntry): Promise<void> {
  await installServiceRemote(sshRoute(server.url, server.ssh_host).sshHost, REMOTE_APP_ROOT, true);
  const servers = useServersStore.getState();
  servers.reachThroughSsh(server.id);
  const switched = servers.getServer(server.id);
  if (switched) useServersStore.getState().updateStatus(server.id, await serverStatus(switched));
}

import { checkServerHealth } from '../../../api';
import { useServersStore } from '../../../state';

/** Checks every saved server one after the other and records each as online or offline. */
export async function checkEveryServer(): Promise<void> {
  for (const server of useServersStore.getState().servers) {
    let answered = false;
    try {
      answered = (await checkServerHealth(server.url)) !== null;
    } catch {
      answered = false;
    }
    useServersStore.getState().updateStatus(server.id, answered ? 'online' : 'offline');
  }
}

import { useState } from 'react';
import { checkServerHealth, serverBase, SSH_NEEDS_DESKTOP } from '../../../api';
import { closeTunnel, installServiceRemote, isDesktopShell } from '../../../native';
import { useServersStore } from '../../../state';
import { connectedServer, DEFAULT_PORT, hostProblem, portProblem, REMOTE_APP_ROOT } from './serverAddress';
import { checkEveryServer } from './serverChecks';

type Pending = { kind: 'idle' } | { kind: 'testing' } | { kind: 'installing'; host: string };

const INSTALL_SETTLE_MS = 3000;

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/**
 * The connect form's typed address and its two flows: "Connect" checks the host's service before saving it,
 * "Install" puts the service on the host over SSH and then checks every server again.
 */
export function useConnectServer(onClose: () => void) {
  const addServer = useServersStore((store) => store.addServer);
  const [name, setName] = useState('');
  const [host, setHost] = useState('');
  const [port, setPort] = useState(DEFAULT_PORT);
  // New servers are reached through SSH unless the user chooses otherwise: their service then listens on the
  // server's loopback only, out of reach of the network.
  const [throughSsh, setThroughSsh] = useState(true);
  const [pending, setPending] = useState<Pending>({ kind: 'idle' });
  const [problem, setProblem] = useState('');

  const connect = async () => {
    const refused = hostProblem(host) ?? portProblem(port);
    setProblem(refused ?? '');
    if (refused) return;
    if (throughSsh && !isDesktopShell) {
      setProblem(SSH_NEEDS_DESKTOP);
      return;
    }
    setPending({ kind: 'testing' });
    const entry = connectedServer(name, host, port, throughSsh);
    let answered = null;
    try {
      answered = await checkServerHealth(await serverBase(entry)).catch(() => null);
    } catch (error) {
      setProblem(`No SSH tunnel to ${entry.ssh_host}: ${errorText(error)}`);
    }
    setPending({ kind: 'idle' });
    if (!answered) {
      // A tunnel opened only for this test is not kept.
      if (throughSsh) void closeTunnel(entry.ssh_host, Number(port.trim())).catch(() => null);
      return;
    }
    addServer(entry);
    setName('');
    setHost('');
    setPort(DEFAULT_PORT);
    onClose();
    void checkEveryServer();
  };

  const install = async () => {
    if (!isDesktopShell) {
      if (throughSsh) setProblem(SSH_NEEDS_DESKTOP);
      return;
    }
    const target = host.trim();
    setProblem('');
    setPending({ kind: 'installing', host: target });
    try {
      await installServiceRemote(target, REMOTE_APP_ROOT, throughSsh);
    } catch (error) {
      // A refused host or a failed install; the health check that follows still runs.
      setProblem(errorText(error));
    }
    await new Promise((settled) => setTimeout(settled, INSTALL_SETTLE_MS));
    await checkEveryServer();
    setPending({ kind: 'idle' });
  };

  const cancel = () => {
    setName('');
    setHost('');
    onClose();
  };

  return {
    address: { name, host, port },
    setName,
    setHost,
    setPort,
    throughSsh,
    setThroughSsh,
    /** Why the last attempt was refused or failed; empty when it was not. */
    problem,
    /** Nothing can be done before a host is typed. */
    blank: host.trim() === '',
    testing: pending.kind === 'testing',
    installing: pending.kind === 'installing',
    /** Installing on the host now typed, not on one typed before it. */
    installingHere: pending.kind === 'installing' && pending.host === host.trim(),
    connect: () => void connect(),
    install: () => void install(),
    cancel,
  };
}

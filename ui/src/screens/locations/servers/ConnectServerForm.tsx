import { useState } from 'react';
import { checkServerHealth } from '../../../api';
import { installServiceRemote, isDesktopShell } from '../../../native';
import { useServersStore } from '../../../state';
import { connectedServer, DEFAULT_PORT, hostProblem, portProblem, REMOTE_APP_ROOT, serverUrl } from './serverAddress';
import { checkEveryServer } from './serverChecks';

type Pending = { kind: 'idle' } | { kind: 'testing' } | { kind: 'installing'; host: string };

const INSTALL_SETTLE_MS = 3000;

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/** "Connect a remote server": checks a typed host's service before saving it, or installs the service there. */
export function ConnectServerForm({ onClose }: { onClose: () => void }) {
  const addServer = useServersStore((store) => store.addServer);
  const [name, setName] = useState('');
  const [host, setHost] = useState('');
  const [port, setPort] = useState(DEFAULT_PORT);
  const [pending, setPending] = useState<Pending>({ kind: 'idle' });
  const [problem, setProblem] = useState('');
  const blank = host.trim() === '';

  const connect = async () => {
    const refused = hostProblem(host) ?? portProblem(port);
    setProblem(refused ?? '');
    if (refused) return;
    setPending({ kind: 'testing' });
    const answered = await checkServerHealth(serverUrl(host, port)).catch(() => null);
    setPending({ kind: 'idle' });
    if (!answered) return;
    addServer(connectedServer(name, host, port));
    setName('');
    setHost('');
    setPort(DEFAULT_PORT);
    onClose();
    void checkEveryServer();
  };

  const install = async () => {
    if (!isDesktopShell) return;
    const target = host.trim();
    setProblem('');
    setPending({ kind: 'installing', host: target });
    try {
      await installServiceRemote(target, REMOTE_APP_ROOT);
    } catch (error) {
      // A refused host or a failed install; the health check that follows still runs.
      setProblem(errorText(error));
    }
    await new Promise((settled) => setTimeout(settled, INSTALL_SETTLE_MS));
    await checkEveryServer();
    setPending({ kind: 'idle' });
  };

  return (
    <div className="loc-card" style={{ marginTop: 12 }}>
      <div className="loc-card-title" style={{ marginBottom: 10 }}>
        Connect a remote server
      </div>
      <div style={{ display: 'flex', gap: 8, flexWrap: 'wrap' }}>
        <input
          className="loc-input"
          style={{ flex: '1 1 160px' }}
          placeholder="Display name (e.g., prod-01)"
          aria-label="Display name"
          value={name}
          onChange={(event) => setName(event.target.value)}
        />
        <input
          className="loc-input loc-mono"
          style={{ flex: '2 1 220px' }}
          placeholder="SSH host or IP (e.g., prod-01 or 192.168.1.100)"
          aria-label="SSH host or IP"
          spellCheck={false}
          value={host}
          onChange={(event) => setHost(event.target.value)}
        />
        <input
          className="loc-input loc-mono"
          style={{ width: 80 }}
          placeholder={DEFAULT_PORT}
          aria-label="Port"
          value={port}
          onChange={(event) => setPort(event.target.value)}
        />
      </div>
      <div className="loc-muted" style={{ margin: '10px 0' }}>
        If the API is not installed on this server yet, click &quot;Install&quot; to deploy it via SSH.
      </div>
      {problem && (
        <div className="loc-error" role="alert" style={{ marginBottom: 10 }}>
          {problem}
        </div>
      )}
      <div style={{ display: 'flex', gap: 8 }}>
        <button type="button" className="loc-button" disabled={blank || pending.kind === 'installing'} onClick={() => void install()}>
          {pending.kind === 'installing' && pending.host === host.trim() ? 'Installing...' : 'Install API on server'}
        </button>
        <button type="button" className="loc-button accent" disabled={blank || pending.kind === 'testing'} onClick={() => void connect()}>
          {pending.kind === 'testing' ? 'Testing...' : 'Connect'}
        </button>
        <button
          type="button"
          className="loc-button"
          onClick={() => {
            setName('');
            setHost('');
            onClose();
          }}
        >
          Cancel
        </button>
      </div>
    </div>
  );
}

import { DEFAULT_PORT } from './serverAddress';
import { useConnectServer } from './useConnectServer';
import './servers.css';

/** "Connect a remote server": checks a typed host's service before saving it, or installs the service there. */
export function ConnectServerForm({ onClose }: { onClose: () => void }) {
  const form = useConnectServer(onClose);
  return (
    <div className="loc-card connect-server">
      <div className="loc-card-title connect-server-title">Connect a remote server</div>
      <AddressFields {...form.address} onName={form.setName} onHost={form.setHost} onPort={form.setPort} />
      <label className="connect-server-ssh">
        <input
          type="checkbox"
          checked={form.throughSsh}
          onChange={(event) => form.setThroughSsh(event.target.checked)}
        />
        Only through SSH (recommended)
      </label>
      <div className="loc-muted loc-fine">
        {form.throughSsh
          ? 'The service listens on the server’s loopback only; this app reaches it through an SSH tunnel.'
          : 'The service listens on every network interface of the server, without authentication.'}
      </div>
      <div className="loc-muted connect-server-hint">
        If the API is not installed on this server yet, click &quot;Install&quot; to deploy it via SSH.
      </div>
      {form.problem && (
        <div className="loc-error connect-server-problem" role="alert">
          {form.problem}
        </div>
      )}
      <div className="connect-server-actions">
        <button type="button" className="loc-button" disabled={form.blank || form.installing} onClick={form.install}>
          {form.installingHere ? 'Installing...' : 'Install API on server'}
        </button>
        <button
          type="button"
          className="loc-button accent"
          disabled={form.blank || form.testing}
          onClick={form.connect}
        >
          {form.testing ? 'Testing...' : 'Connect'}
        </button>
        <button type="button" className="loc-button" onClick={form.cancel}>
          Cancel
        </button>
      </div>
    </div>
  );
}

interface AddressFieldsProps {
  name: string;
  host: string;
  port: string;
  onName: (name: string) => void;
  onHost: (host: string) => void;
  onPort: (port: string) => void;
}

/** The server's display name, its SSH host and the service's port. */
function AddressFields({ name, host, port, onName, onHost, onPort }: AddressFieldsProps) {
  return (
    <div className="connect-server-fields">
      <input
        className="loc-input connect-server-name"
        placeholder="Display name (e.g., prod-01)"
        aria-label="Display name"
        value={name}
        onChange={(event) => onName(event.target.value)}
      />
      <input
        className="loc-input loc-mono connect-server-host"
        placeholder="SSH host or IP (e.g., prod-01 or 192.168.1.100)"
        aria-label="SSH host or IP"
        spellCheck={false}
        value={host}
        onChange={(event) => onHost(event.target.value)}
      />
      <input
        className="loc-input loc-mono connect-server-port"
        placeholder={DEFAULT_PORT}
        aria-label="Port"
        value={port}
        onChange={(event) => onPort(event.target.value)}
      />
    </div>
  );
}

import { useEffect, useState } from 'react';
import { SSH_NEEDS_DESKTOP } from '../../../api';
import { isDesktopShell } from '../../../native';
import { Icon } from '../../../shared';
import { LOCAL_SERVER_ID, useServersStore, type ServerStatus } from '../../../state';
import { ConnectServerForm } from './ConnectServerForm';
import { OpenServiceWarning } from './OpenServiceWarning';
import { openToTheNetwork } from './serverAddress';
import { checkEveryServer } from './serverChecks';
import './servers.css';

const LABELS: Record<ServerStatus, string> = {
  online: 'Connected',
  offline: 'Offline',
  unknown: '...',
  'tunnel-down': 'SSH tunnel down',
};

/** The saved servers with their health, connecting a new one, and installing the service on one over SSH. */
export function ServersTab() {
  const servers = useServersStore((store) => store.servers);
  const removeServer = useServersStore((store) => store.removeServer);
  const [formOpen, setFormOpen] = useState(false);

  useEffect(() => {
    void checkEveryServer();
  }, []);

  return (
    <div>
      <p className="loc-muted servers-tab-intro">
        Each server runs its own API binary with orchestrator. Workspaces are assigned to servers. Servers work
        independently — even when this app is closed.
      </p>
      <div className="loc-card loc-card-flush">
        {servers.map((server) => (
          <div key={server.id} className="loc-row servers-tab-row" data-testid="server-row">
            <span className={`servers-tab-dot is-${server.status}`} />
            <span className="servers-tab-name">{server.name}</span>
            <span className="loc-mono loc-muted servers-tab-url">
              {server.url}
              {server.through_ssh && <span className="servers-tab-via-ssh"> · via SSH</span>}
            </span>
            {server.through_ssh && !isDesktopShell ? (
              <span className="servers-tab-needs-desktop">{SSH_NEEDS_DESKTOP}</span>
            ) : (
              <span className={`servers-tab-status is-${server.status}`}>{LABELS[server.status]}</span>
            )}
            {server.id !== LOCAL_SERVER_ID && (
              <button
                type="button"
                className="loc-link"
                aria-label={`Remove ${server.name}`}
                onClick={() => removeServer(server.id)}
              >
                <Icon name="x" s={13} className="loc-icon-dim" />
              </button>
            )}
            {openToTheNetwork(server) && <OpenServiceWarning server={server} />}
          </div>
        ))}
      </div>
      {formOpen ? (
        <ConnectServerForm onClose={() => setFormOpen(false)} />
      ) : (
        <button type="button" className="loc-button servers-tab-connect" onClick={() => setFormOpen(true)}>
          <Icon name="plus" s={12} />
          Connect server
        </button>
      )}
      <div className="servers-tab-refresh">
        <button type="button" className="loc-link" onClick={() => void checkEveryServer()}>
          <Icon name="retry" s={12} />
          Refresh status
        </button>
      </div>
    </div>
  );
}

import { useEffect, useState } from 'react';
import { Icon } from '../../../shared';
import { LOCAL_SERVER_ID, useServersStore, type ServerStatus } from '../../../state';
import { ConnectServerForm } from './ConnectServerForm';
import { checkEveryServer } from './serverChecks';

const LOOKS: Record<ServerStatus, { dot: string; label: string; colour: string }> = {
  online: { dot: 'var(--ok)', label: 'Connected', colour: 'var(--ok)' },
  offline: { dot: 'var(--bad)', label: 'Offline', colour: 'var(--text-4)' },
  unknown: { dot: 'var(--border-2)', label: '...', colour: 'var(--text-4)' },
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
      <p className="loc-muted" style={{ margin: '0 0 12px', lineHeight: 1.5 }}>
        Each server runs its own API binary with orchestrator. Workspaces are assigned to servers. Servers work independently — even when
        this app is closed.
      </p>
      <div className="loc-card" style={{ padding: 0 }}>
        {servers.map((server) => {
          const look = LOOKS[server.status];
          return (
            <div key={server.id} className="loc-row" data-testid="server-row">
              <span style={{ width: 10, height: 10, borderRadius: '50%', background: look.dot, flex: 'none' }} />
              <span style={{ color: 'var(--text-hi)', fontSize: 12 }}>{server.name}</span>
              <span className="loc-mono loc-muted" style={{ flex: 1, minWidth: 0, overflow: 'hidden', textOverflow: 'ellipsis' }}>
                {server.url}
              </span>
              <span style={{ color: look.colour, fontSize: 11 }}>{look.label}</span>
              {server.id !== LOCAL_SERVER_ID && (
                <button type="button" className="loc-link" aria-label={`Remove ${server.name}`} onClick={() => removeServer(server.id)}>
                  <Icon name="x" s={13} style={{ color: 'var(--text-3)' }} />
                </button>
              )}
            </div>
          );
        })}
      </div>
      {formOpen ? (
        <ConnectServerForm onClose={() => setFormOpen(false)} />
      ) : (
        <button type="button" className="loc-button" style={{ marginTop: 12 }} onClick={() => setFormOpen(true)}>
          <Icon name="plus" s={12} />
          Connect server
        </button>
      )}
      <div style={{ marginTop: 12 }}>
        <button type="button" className="loc-link" onClick={() => void checkEveryServer()}>
          <Icon name="retry" s={12} />
          Refresh status
        </button>
      </div>
    </div>
  );
}

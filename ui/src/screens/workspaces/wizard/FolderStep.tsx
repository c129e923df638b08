import { useState } from 'react';
import { scanFolder, serverBase, type FolderScan } from '../../../api';
import { openFolderDialog } from '../../../native';
import { Badge, Icon } from '../../../shared';
import { LOCAL_SERVER_ID, useServersStore } from '../../../state/serversStore';
import { failureText, withPath, withServer, type WizardState } from '../wizardRules';
import { ErrorBox, StepCard } from './StepCard';
import type { SetWizard } from './WorkspaceWizard';

interface FolderStepProps {
  state: WizardState;
  setState: SetWizard;
  onNext: () => void;
}

/** Step 1: the server, the workspace root, and what a scan of it found. */
export function FolderStep({ state, setState, onNext }: FolderStepProps) {
  const servers = useServersStore((store) => store.servers);
  const [scanning, setScanning] = useState(false);
  const [error, setError] = useState('');
  const local = state.serverId === LOCAL_SERVER_ID;

  const scan = async () => {
    if (scanning || !state.path.trim()) return;
    const { path, serverUrl } = state;
    setScanning(true);
    setError('');
    try {
      // A server reached through SSH is scanned through its tunnel.
      const server = servers.find((entry) => entry.id === state.serverId);
      const answer = await scanFolder(server ? await serverBase(server) : serverUrl, path);
      if ('error' in answer) setError(answer.error || 'Scan failed');
      // A scan answered after the path or server changed belongs to neither.
      else setState((s) => (s.path === path && s.serverUrl === serverUrl ? { ...s, scan: answer } : s));
    } catch (caught) {
      setError(failureText(caught, 'Scan failed'));
    }
    setScanning(false);
  };

  const browse = async () => {
    const picked = await openFolderDialog();
    if (picked) setState((s) => withPath(s, picked));
  };

  return (
    <StepCard
      title="Add a workspace"
      subtitle="Point to your workspace root. We'll detect projects, git info, and existing config."
      buttons={
        <>
          <span className="ws-spacer" />
          <button type="button" className="ql-button-primary" disabled={!state.scan} onClick={onNext}>
            Continue
          </button>
        </>
      }
    >
      {servers.length > 1 && (
        <div className="ws-field">
          <div className="ws-label">Server</div>
          <div className="ws-chips">
            {servers.map((server) => (
              <button
                key={server.id}
                type="button"
                className="ws-choice-chip"
                aria-pressed={server.id === state.serverId}
                onClick={() => setState((s) => withServer(s, server))}
              >
                <span className={server.status === 'online' ? 'ws-server-dot is-online' : 'ws-server-dot'} />
                {server.name}
              </button>
            ))}
          </div>
        </div>
      )}
      <div className="ws-path-row">
        <input
          className="ql-input ws-path-input"
          aria-label="Workspace path"
          placeholder={local ? '~/projects/my-project' : '~/projects/remote-project'}
          value={state.path}
          onChange={(event) => {
            const path = event.target.value;
            setState((s) => withPath(s, path));
          }}
          onKeyDown={(event) => {
            if (event.key === 'Enter') void scan();
          }}
        />
        {local && (
          <button type="button" className="ql-button-secondary" onClick={() => void browse()}>
            <Icon name="folder" s={14} />
            Browse
          </button>
        )}
        <button
          type="button"
          className="ql-button-primary"
          disabled={scanning || !state.path.trim()}
          onClick={() => void scan()}
        >
          {scanning ? 'Scanning...' : 'Scan'}
        </button>
      </div>
      <ErrorBox message={error} />
      {state.scan && <ScanSummary scan={state.scan} />}
    </StepCard>
  );
}

function ScanSummary({ scan }: { scan: FolderScan }) {
  const { git, project_type: type } = scan;
  return (
    <div className="ws-scan" aria-label="Scan result">
      <div className="ws-chips">
        <Badge tone="ok">
          <Icon name="folder" s={11} />
          {scan.name}
        </Badge>
        {git.is_git && (
          <Badge tone="ok">
            <Icon name="git" s={11} />
            git
          </Badge>
        )}
        {type.type !== 'unknown' && <Badge tone="neutral">{type.type}</Badge>}
        {type.languages.map((language) => (
          <Badge key={language} tone="neutral">
            {language}
          </Badge>
        ))}
        {scan.already_initialized && <Badge tone="warn">already initialized</Badge>}
      </div>
      {scan.services.length > 0 ? (
        <div className="ws-panel">
          <div className="ws-panel-head">Projects detected ({scan.services.length})</div>
          {scan.services.map((project) => (
            <div key={project.name} className="ws-line">
              <Icon name="cube" s={14} className="ws-icon-muted" />
              <span className="ws-line-name">{project.name}</span>
              {project.has_handoffs && <Badge tone="ok">handoffs</Badge>}
            </div>
          ))}
        </div>
      ) : (
        <div className="ws-muted-box">No projects detected yet. They&apos;ll be scaffolded during initialization.</div>
      )}
      {git.is_git && git.remote_url && (
        <div className="ws-muted-box ws-remote">
          <Icon name="git" s={13} />
          <span className="ws-mono">{git.remote_url}</span>
          {git.branch && <span className="ws-muted">({git.branch})</span>}
        </div>
      )}
    </div>
  );
}

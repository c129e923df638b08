import { useState } from 'react';
import { DOWNLOAD_PAGE } from '../../api';
import { Badge, Icon, Overlay } from '../../shared';
import { useServersStore, type ServerEntry } from '../../state';
import {
  fleetState,
  fleetTargets,
  resultLine,
  targetCountText,
  type FleetState,
  type RunStatus,
  type TargetRun,
} from './fleetRules';
import { runFleetUpdate } from './fleetRun';
import { useFleetSurvey } from './useFleetSurvey';
import './UpdateModal.css';

// A run's mark; its colour is the class `fleet-run-<status>`, as is its status word's.
const RUN_ICONS: Record<RunStatus, string> = {
  pending: 'cube',
  installing: 'retry',
  done: 'check',
  failed: 'x',
};

// A location's badge before a run; its dot's colour is the class `fleet-state-<state>`.
const STATE_LOOKS: Record<FleetState, { badge: 'neutral' | 'ok' | 'warn'; label: string }> = {
  offline: { badge: 'neutral', label: 'offline' },
  'up-to-date': { badge: 'ok', label: 'up to date' },
  stale: { badge: 'warn', label: 'stale' },
};

interface FleetRowProps {
  server: ServerEntry;
  state: FleetState;
  version: string;
  run?: TargetRun;
}

function FleetRow({ server, state, version, run }: FleetRowProps) {
  const [logShown, setLogShown] = useState(false);
  const look = STATE_LOOKS[state];
  return (
    <div className="fleet-row" data-testid={`fleet-row-${server.id}`}>
      <div className="fleet-row-line">
        <span className="fleet-mark">
          {run ? (
            <Icon
              name={RUN_ICONS[run.status]}
              s={13}
              className={run.status === 'installing' ? 'fleet-run-installing fleet-turning' : `fleet-run-${run.status}`}
            />
          ) : (
            <span className={`fleet-dot fleet-state-${state}`} />
          )}
        </span>
        <span className="fleet-name">{server.name}</span>
        {server.is_local && <span className="fleet-tag">local</span>}
        <span className="fleet-version">{version ? `v${version}` : 'version unknown'}</span>
        <span className="fleet-spacer" />
        {run?.log && (
          <button
            type="button"
            className="fleet-log-toggle"
            aria-expanded={logShown}
            onClick={() => setLogShown((shown) => !shown)}
          >
            {logShown ? 'Hide log' : 'Log'}
          </button>
        )}
        {run ? (
          <span className={`fleet-run-status fleet-run-${run.status}`}>{run.status}</span>
        ) : (
          <Badge tone={look.badge}>{look.label}</Badge>
        )}
      </div>
      {logShown && run?.log && <pre className="fleet-log">{run.log}</pre>}
    </div>
  );
}

/** "Update API across the fleet": what each saved location runs, and an update of them one after another. */
export function UpdateModal({ onClose }: { onClose: () => void }) {
  const servers = useServersStore((store) => store.servers);
  const { survey, again } = useFleetSurvey(servers);
  const [force, setForce] = useState(false);
  const [runs, setRuns] = useState<Record<string, TargetRun>>({});
  const [running, setRunning] = useState(false);
  const [result, setResult] = useState<{ ok: boolean; text: string } | null>(null);

  const targetVersion = survey?.targetVersion ?? '';
  const rowOf = (id: string) => survey?.rows.find((row) => row.id === id);
  const states = Object.fromEntries(servers.map((server) => [server.id, fleetState(rowOf(server.id), targetVersion)]));
  const targets = fleetTargets(servers, states, force);

  const run = async () => {
    setRunning(true);
    setResult(null);
    setRuns({});
    const finished = await runFleetUpdate(targets, (id, progress) =>
      setRuns((shown) => ({ ...shown, [id]: progress })),
    );
    setResult(resultLine(finished));
    setRunning(false);
    // The updated locations answer with their new versions.
    again();
  };

  return (
    <Overlay label="Update API across the fleet" onDismiss={onClose}>
      <div className="fleet-panel">
        <div className="fleet-header">
          <Icon name="bolt" s={15} className="fleet-header-icon" />
          <span className="fleet-title">Update API across the fleet</span>
          <button type="button" className="fleet-close" aria-label="Close" onClick={onClose}>
            <Icon name="x" s={14} />
          </button>
        </div>
        <div className="ql-scroll fleet-body">
          <p className="fleet-intro">
            Target version <b className="fleet-target">{targetVersion || '—'}</b>. Syncs code + restarts the service on
            each location — local first.
          </p>
          <div className="fleet-list">
            {servers.map((server) => (
              <FleetRow
                key={server.id}
                server={server}
                state={fleetState(rowOf(server.id), targetVersion)}
                version={rowOf(server.id)?.api_version ?? ''}
                run={runs[server.id]}
              />
            ))}
          </div>
          <label className="fleet-force">
            <input type="checkbox" checked={force} onChange={(event) => setForce(event.target.checked)} />
            Force update all (including up-to-date)
          </label>
          {result && (
            <div className={result.ok ? 'fleet-result is-ok' : 'fleet-result is-bad'} role="status">
              {result.text}
            </div>
          )}
          <p className="fleet-note">
            The desktop app updates separately —{' '}
            <a href={DOWNLOAD_PAGE} target="_blank" rel="noreferrer">
              download the latest app
            </a>
          </p>
        </div>
        <div className="fleet-footer">
          <span className="fleet-count">{targetCountText(targets.length)}</span>
          <button type="button" className="ql-button-secondary" onClick={onClose}>
            Close
          </button>
          <button
            type="button"
            className="ql-button-primary fleet-update"
            disabled={running || targets.length === 0}
            onClick={() => void run()}
          >
            {running ? 'Updating…' : result ? 'Re-run' : 'Update'}
          </button>
        </div>
      </div>
    </Overlay>
  );
}

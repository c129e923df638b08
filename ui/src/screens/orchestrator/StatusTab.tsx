import { useState } from 'react';
import { runOrchestratorCycle, setOrchestratorEnabled, useOrchestrator } from '../../api';
import { EngineSwitch } from './EngineSwitch';
import { engineView, runDetail, runPlace } from './engineView';
import './StatusTab.css';

/** Whether the dispatch engine runs, what it has counted, and the sessions it runs now. */
export function StatusTab() {
  const { state, loaded, reload } = useOrchestrator({ polled: true });
  const [scanning, setScanning] = useState(false);
  const [switching, setSwitching] = useState(false);
  if (!loaded) return null;
  const view = engineView(state);

  // A failed request shows nothing of its own: the reload after it shows the engine as it really is.
  const toggle = async () => {
    if (switching) return;
    setSwitching(true);
    await setOrchestratorEnabled(!view.enabled).catch(() => undefined);
    await reload();
    setSwitching(false);
  };
  const runCycle = async () => {
    setScanning(true);
    await runOrchestratorCycle().catch(() => undefined);
    await reload();
    setScanning(false);
  };

  return (
    <div className="engine-status">
      <div className="engine-status-head">
        <p className="engine-status-about">
          Scans workspaces every 5 seconds for pending handoffs. Spawns agent sessions with the right CLI and model per
          tier. Rebuilds code graphs on completion.
        </p>
        <button
          type="button"
          className="ql-button-secondary engine-cycle"
          disabled={scanning}
          onClick={() => void runCycle()}
        >
          {scanning ? 'Scanning...' : 'Run Cycle'}
        </button>
        <EngineSwitch on={view.enabled} busy={switching} onToggle={() => void toggle()} />
      </div>

      <div className="engine-counters">
        {view.counters.map((counter) => (
          <div key={counter.label} className="engine-counter">
            <div className="engine-counter-value">{counter.value}</div>
            <div className="engine-counter-label">{counter.label}</div>
          </div>
        ))}
      </div>

      {view.active.length > 0 && (
        <div className="engine-runs" aria-label="Active sessions">
          {view.active.map((run) => (
            <div key={run.session_id} className="engine-run">
              <span className="engine-run-dot" aria-hidden="true" />
              <div>
                <div className="engine-run-place">{runPlace(run)}</div>
                <div className="engine-run-detail">{runDetail(run)}</div>
              </div>
            </div>
          ))}
        </div>
      )}
      {view.waiting && <div className="engine-waiting">{view.waiting}</div>}
    </div>
  );
}

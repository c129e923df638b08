import { useState, type ReactNode } from 'react';
import { checkServiceHealth, isDesktopShell, setRendering, type RenderingName } from '../../native';
import { Icon, PageShell } from '../../shared';
import {
  failureText,
  healthFailed,
  healthPassed,
  isSuccess,
  logLocations,
  redeployTargetKnown,
  RENDERING_CHOICES,
  targetOf,
} from './debugRules';
import { useRedeployStore } from './redeployStore';
import { ResultDialog } from './ResultDialog';
import { useSystemInfo } from './useSystemInfo';
import './DebugScreen.css';

function Card({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section aria-label={title} className="ql-card debug-card">
      <h2 className="debug-card-title">{title}</h2>
      {children}
    </section>
  );
}

/** The small link under an action once it has a result: "Connected — view details" and the like. */
function ResultLink({
  result,
  passed,
  failed,
  more,
  onOpen,
}: {
  result: string;
  passed: string;
  failed: string;
  more: string;
  onOpen: () => void;
}) {
  const ok = isSuccess(result);
  return (
    <button
      type="button"
      className={ok ? 'ql-bare-button debug-result-link is-passed' : 'ql-bare-button debug-result-link'}
      onClick={onOpen}
    >
      <Icon name={ok ? 'check' : 'x'} s={12} />
      {`${ok ? passed : failed} — ${more}`}
    </button>
  );
}

function HealthCheck({ apiUrl }: { apiUrl: string }) {
  const [running, setRunning] = useState(false);
  const [result, setResult] = useState<string | null>(null);
  const [showing, setShowing] = useState(false);
  const check = async () => {
    setRunning(true);
    try {
      setResult(healthPassed(await checkServiceHealth()));
    } catch (error) {
      setResult(healthFailed(error));
    } finally {
      setRunning(false);
    }
  };
  return (
    <Card title="API Health Check">
      <div className="ql-mono debug-card-note debug-address">{apiUrl || '\u00a0'}</div>
      <button type="button" className="ql-button-primary debug-action" disabled={running} onClick={() => void check()}>
        {running ? 'Checking...' : 'Test Connection'}
      </button>
      {result && (
        <ResultLink
          result={result}
          passed="Connected"
          failed="Failed"
          more="view details"
          onOpen={() => setShowing(true)}
        />
      )}
      {result && showing && (
        <ResultDialog
          title={isSuccess(result) ? 'Health Check Passed' : 'Health Check Failed'}
          result={result}
          onClose={() => setShowing(false)}
        />
      )}
    </Card>
  );
}

function Redeploy({ target, targetKnown }: { target: ReturnType<typeof targetOf>; targetKnown: boolean }) {
  const { running, result, redeploy } = useRedeployStore();
  const [showing, setShowing] = useState(false);
  return (
    <Card title="Redeploy API">
      <div className="debug-card-note">{`Sync + restart on ${target.remote ? target.host : 'this machine'}`}</div>
      <button
        type="button"
        className="ql-button-primary debug-action debug-redeploy"
        disabled={running || !targetKnown}
        onClick={() => void redeploy(target)}
      >
        {running ? 'Deploying...' : 'Sync Code & Restart Service'}
      </button>
      {result && (
        <ResultLink result={result} passed="Success" failed="Failed" more="view log" onOpen={() => setShowing(true)} />
      )}
      {result && showing && (
        <ResultDialog
          title={isSuccess(result) ? 'Deploy Succeeded' : 'Deploy Failed'}
          result={result}
          onClose={() => setShowing(false)}
        />
      )}
    </Card>
  );
}

/** The rendering path for the next start; the window keeps drawing as it does until then. */
function RenderingSetting({ saved }: { saved: RenderingName | null }) {
  const [chosen, setChosen] = useState<RenderingName | null>(null);
  const [outcome, setOutcome] = useState({ text: 'Takes effect at the next start.', failed: false });
  const choose = async (name: RenderingName) => {
    setChosen(name);
    try {
      await setRendering(name);
      setOutcome({ text: 'Saved: the window draws this way from the next start.', failed: false });
    } catch (error) {
      setOutcome({ text: `ERROR: ${failureText(error)}`, failed: true });
    }
  };
  return (
    <Card title="Rendering">
      <select
        aria-label="Rendering path"
        className="ql-select debug-rendering"
        value={chosen ?? saved ?? 'auto'}
        disabled={saved === null}
        onChange={(event) => void choose(event.target.value as RenderingName)}
      >
        {RENDERING_CHOICES.map(({ name, label }) => (
          <option key={name} value={name}>
            {label}
          </option>
        ))}
      </select>
      <div role="status" className={outcome.failed ? 'debug-card-note debug-rendering-failed' : 'debug-card-note'}>
        {outcome.text}
      </div>
    </Card>
  );
}

export function DebugScreen() {
  const { pairs, renderingSetting } = useSystemInfo();
  const target = targetOf(pairs);
  const apiUrl = pairs.find((pair) => pair.label === 'API URL')?.value ?? '';
  return (
    <PageShell title="Debug & Logs" description="System diagnostics, API connection, and logs." maxWidth={1100}>
      <div className="debug-grid">
        <div className="debug-info-column">
          <Card title="System Info">
            {pairs.map(({ label, value }) => (
              <div key={label} className="debug-info-row">
                <span className="debug-info-label">{label}</span>
                <span className="ql-mono debug-info-value">{value}</span>
              </div>
            ))}
          </Card>
        </div>
        <div className="debug-actions">
          <HealthCheck apiUrl={apiUrl} />
          <Redeploy target={target} targetKnown={redeployTargetKnown(pairs, isDesktopShell)} />
        </div>
        <Card title="Log Locations">
          {logLocations(target).map(({ label, command }) => (
            <div key={label} className="debug-log">
              <div className="debug-log-label">{label}</div>
              <code className="ql-mono debug-log-command">{command}</code>
            </div>
          ))}
        </Card>
        <RenderingSetting saved={renderingSetting} />
      </div>
    </PageShell>
  );
}

import { useState, type ReactNode } from 'react';
import { checkServiceHealth } from '../../native';
import { btn, card, Icon, mono, PageShell, primaryButton } from '../../shared';
import { healthFailed, healthPassed, isSuccess, logLocations, targetOf } from './debugRules';
import { useRedeployStore } from './redeployStore';
import { ResultDialog } from './ResultDialog';
import { useSystemInfo } from './useSystemInfo';

function Card({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section aria-label={title} style={{ ...card, padding: 16 }}>
      <h2 style={{ margin: '0 0 8px', fontSize: 12.5, fontWeight: 700, color: 'var(--text-hi)' }}>{title}</h2>
      {children}
    </section>
  );
}

/** The small link under an action once it has a result: "Connected — view details" and the like. */
function ResultLink({ result, passed, failed, more, onOpen }: { result: string; passed: string; failed: string; more: string; onOpen: () => void }) {
  const ok = isSuccess(result);
  return (
    <button
      type="button"
      onClick={onOpen}
      style={{ ...btn, display: 'inline-flex', alignItems: 'center', gap: 5, marginTop: 10, fontSize: 11, color: ok ? 'var(--ok)' : 'var(--bad)' }}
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
      <div style={{ ...mono, minHeight: 16, marginBottom: 12, fontSize: 11, color: 'var(--text-3)', wordBreak: 'break-all' }}>{apiUrl || '\u00a0'}</div>
      <button type="button" disabled={running} onClick={() => void check()} style={{ ...primaryButton, width: '100%', opacity: running ? 0.6 : 1 }}>
        {running ? 'Checking...' : 'Test Connection'}
      </button>
      {result && <ResultLink result={result} passed="Connected" failed="Failed" more="view details" onOpen={() => setShowing(true)} />}
      {result && showing && (
        <ResultDialog title={isSuccess(result) ? 'Health Check Passed' : 'Health Check Failed'} result={result} onClose={() => setShowing(false)} />
      )}
    </Card>
  );
}

function Redeploy({ target }: { target: ReturnType<typeof targetOf> }) {
  const { running, result, redeploy } = useRedeployStore();
  const [showing, setShowing] = useState(false);
  return (
    <Card title="Redeploy API">
      <div style={{ minHeight: 16, marginBottom: 12, fontSize: 11, color: 'var(--text-3)' }}>
        {`Sync + restart on ${target.remote ? target.host : 'this machine'}`}
      </div>
      <button
        type="button"
        disabled={running}
        onClick={() => void redeploy(target)}
        style={{ ...primaryButton, width: '100%', background: 'var(--warn)', color: '#1a1300', opacity: running ? 0.6 : 1 }}
      >
        {running ? 'Deploying...' : 'Sync Code & Restart Service'}
      </button>
      {result && <ResultLink result={result} passed="Success" failed="Failed" more="view log" onOpen={() => setShowing(true)} />}
      {result && showing && (
        <ResultDialog title={isSuccess(result) ? 'Deploy Succeeded' : 'Deploy Failed'} result={result} onClose={() => setShowing(false)} />
      )}
    </Card>
  );
}

export function DebugScreen() {
  const pairs = useSystemInfo();
  const target = targetOf(pairs);
  const apiUrl = pairs.find((pair) => pair.label === 'API URL')?.value ?? '';
  return (
    <PageShell title="Debug & Logs" description="System diagnostics, API connection, and logs." maxWidth={1100}>
      <div style={{ display: 'grid', gridTemplateColumns: '1fr 1fr', gridTemplateRows: 'auto 1fr', gap: 20, alignItems: 'start' }}>
        <div style={{ gridRow: 'span 2' }}>
          <Card title="System Info">
            {pairs.map(({ label, value }) => (
              <div key={label} style={{ display: 'flex', gap: 12, padding: '7px 0', borderBottom: '1px solid var(--border)', fontSize: 11.5 }}>
                <span style={{ flex: 'none', color: 'var(--text-3)' }}>{label}</span>
                <span style={{ ...mono, flex: 1, minWidth: 0, textAlign: 'right', color: 'var(--text)', wordBreak: 'break-all' }}>{value}</span>
              </div>
            ))}
          </Card>
        </div>
        <div style={{ display: 'grid', gridTemplateColumns: '1fr 1fr', gap: 20 }}>
          <HealthCheck apiUrl={apiUrl} />
          <Redeploy target={target} />
        </div>
        <Card title="Log Locations">
          {logLocations(target).map(({ label, command }) => (
            <div key={label} style={{ marginTop: 10 }}>
              <div style={{ fontSize: 11, color: 'var(--text-2)' }}>{label}</div>
              <code style={{ ...mono, display: 'block', marginTop: 3, fontSize: 11, color: 'var(--accent)', wordBreak: 'break-all' }}>{command}</code>
            </div>
          ))}
        </Card>
      </div>
    </PageShell>
  );
}

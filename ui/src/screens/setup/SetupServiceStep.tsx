import { useEffect, useReducer } from 'react';
import { checkServiceHealth, installServiceLocal, isDesktopShell } from '../../native';
import { Icon, NoticeBox, primaryButton, secondaryButton, Spinner } from '../../shared';
import { APP_ROOT, serviceAtStart, serviceReducer } from './setupMachine';
import { useShowingGuard } from './setupLifetime';
import { primaryButtonFor, stepTitle } from './setupLooks';

/** Whether the local service answers its health check; any failure means it does not. */
const serviceAnswers = (): Promise<boolean> =>
  checkServiceHealth().then(
    () => true,
    () => false,
  );

interface ServiceStepProps {
  onBack: () => void;
  onForward: () => void;
}

/** Makes sure the background service runs on this machine, installing it when it does not. */
export function SetupServiceStep({ onBack, onForward }: ServiceStepProps) {
  const [{ status, log, target }, dispatch] = useReducer(serviceReducer, isDesktopShell, serviceAtStart);
  const begin = useShowingGuard();

  useEffect(() => {
    if (!isDesktopShell) return;
    const current = begin();
    void serviceAnswers().then((answered) => {
      if (current()) dispatch({ type: 'checked', answered });
    });
  }, [begin]);

  const install = async () => {
    if (!isDesktopShell) return;
    const current = begin();
    dispatch({ type: 'install_started' });
    let output: string;
    try {
      output = await installServiceLocal(APP_ROOT);
    } catch (error) {
      if (current()) dispatch({ type: 'install_failed', error });
      return;
    }
    if (!current()) return;
    dispatch({ type: 'install_output', output });
    const answered = await serviceAnswers();
    if (current()) dispatch({ type: 'health_after_install', answered });
  };

  const running = status === 'running';
  const logBlock = log ? <ServiceLog text={log} /> : null;

  return (
    <>
      <h1 style={stepTitle}>Background Service</h1>
      <p style={{ margin: '4px 0 24px', fontSize: 13, color: 'var(--text-3)' }}>
        {target ? `Setting up the background service on ${target}.` : 'Checking service status...'}
      </p>

      <div style={{ display: 'flex', flexDirection: 'column', gap: 12 }}>
        {status === 'checking' && <Working text="Checking if API is running..." />}
        {running && (
          <NoticeBox tone="ok">
            <Icon name="check" s={18} sw={2} />
            <div>
              <div style={{ fontWeight: 600 }}>Service is running</div>
              <div style={{ color: 'var(--text-2)' }}>
                Background Service is active on {target}. Agents will keep running even when the app is closed.
              </div>
            </div>
          </NoticeBox>
        )}
        {status === 'not_running' && (
          <>
            <NoticeBox tone="warn">
              <Icon name="warning" s={18} />
              <div style={{ color: 'var(--text-2)' }}>
                Background Service is not running on {target}. It needs to be installed as a background service so
                agents can continue working when the app is closed.
              </div>
            </NoticeBox>
            <div>
              <button type="button" style={primaryButton} onClick={() => void install()}>
                <Icon name="bolt" s={14} />
                Install & Start Service
              </button>
            </div>
          </>
        )}
        {status === 'installing' && (
          <>
            <Working text={`Installing service on ${target}...`} />
            {logBlock}
          </>
        )}
        {status === 'error' && (
          <>
            <NoticeBox tone="bad">
              <Icon name="x" s={18} sw={2} />
              <div style={{ fontWeight: 600 }}>Service installation failed.</div>
            </NoticeBox>
            {logBlock}
            <div>
              <button type="button" style={primaryButton} onClick={() => void install()}>
                Retry
              </button>
            </div>
          </>
        )}
      </div>

      <div style={{ display: 'flex', justifyContent: 'space-between', marginTop: 28 }}>
        <button type="button" style={secondaryButton} onClick={onBack}>
          Back
        </button>
        <button type="button" style={primaryButtonFor(running)} disabled={!running} onClick={onForward}>
          Continue
        </button>
      </div>
    </>
  );
}

function Working({ text }: { text: string }) {
  return (
    <div style={{ display: 'flex', alignItems: 'center', gap: 12, fontSize: 13, color: 'var(--text-2)' }}>
      <Spinner size={24} />
      {text}
    </div>
  );
}

/** The installer's output or error, as the installer wrote it. */
function ServiceLog({ text }: { text: string }) {
  return (
    <pre
      role="log"
      aria-label="Installer output"
      className="ql-scroll"
      style={{
        margin: 0,
        maxHeight: 150,
        overflow: 'auto',
        padding: '10px 12px',
        borderRadius: 8,
        border: '1px solid var(--border)',
        background: 'var(--bg)',
        color: 'var(--text-2)',
        fontFamily: 'var(--font-mono)',
        fontSize: 10,
        lineHeight: 1.5,
        whiteSpace: 'pre-wrap',
        overflowWrap: 'anywhere',
      }}
    >
      {text}
    </pre>
  );
}

import { useEffect, useReducer } from 'react';
import { checkServiceHealth, installServiceLocal, isDesktopShell } from '../../native';
import { Icon, NoticeBox, Spinner } from '../../shared';
import { APP_ROOT, serviceAtStart, serviceReducer } from './setupMachine';
import { useShowingGuard } from './setupLifetime';
import './SetupWizard.css';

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
      <h1 className="setup-step-title">Background Service</h1>
      <p className="setup-service-target">
        {target ? `Setting up the background service on ${target}.` : 'Checking service status...'}
      </p>

      <div className="setup-service-body">
        {status === 'checking' && <Working text="Checking if API is running..." />}
        {running && (
          <NoticeBox tone="ok">
            <Icon name="check" s={18} sw={2} />
            <div>
              <div className="setup-notice-heading">Service is running</div>
              <div className="setup-notice-detail">
                Background Service is active on {target}. Agents will keep running even when the app is closed.
              </div>
            </div>
          </NoticeBox>
        )}
        {status === 'not_running' && (
          <>
            <NoticeBox tone="warn">
              <Icon name="warning" s={18} />
              <div className="setup-notice-detail">
                Background Service is not running on {target}. It needs to be installed as a background service so
                agents can continue working when the app is closed.
              </div>
            </NoticeBox>
            <div>
              <button type="button" className="ql-button-primary" onClick={() => void install()}>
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
              <div className="setup-notice-heading">Service installation failed.</div>
            </NoticeBox>
            {logBlock}
            <div>
              <button type="button" className="ql-button-primary" onClick={() => void install()}>
                Retry
              </button>
            </div>
          </>
        )}
      </div>

      <div className="setup-service-actions">
        <button type="button" className="ql-button-secondary" onClick={onBack}>
          Back
        </button>
        <button type="button" className="ql-button-primary setup-continue" disabled={!running} onClick={onForward}>
          Continue
        </button>
      </div>
    </>
  );
}

function Working({ text }: { text: string }) {
  return (
    <div className="setup-working">
      <Spinner size={24} />
      {text}
    </div>
  );
}

/** The installer's output or error, as the installer wrote it. */
function ServiceLog({ text }: { text: string }) {
  return (
    <pre role="log" aria-label="Installer output" className="ql-scroll setup-log">
      {text}
    </pre>
  );
}

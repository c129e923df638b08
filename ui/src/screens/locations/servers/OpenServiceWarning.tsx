import { useState } from 'react';
import { Icon } from '../../../shared';
import { isDesktopShell } from '../../../native';
import type { ServerEntry } from '../../../state';
import { switchToSsh } from './switchToSsh';
import './servers.css';

type Switch = { kind: 'idle' } | { kind: 'switching' } | { kind: 'failed'; error: string };

/** Under a directly reached server: its service answers anyone on the network; one click puts it behind SSH. */
export function OpenServiceWarning({ server }: { server: ServerEntry }) {
  const [step, setStep] = useState<Switch>({ kind: 'idle' });
  const change = async () => {
    setStep({ kind: 'switching' });
    try {
      await switchToSsh(server);
      setStep({ kind: 'idle' });
    } catch (error) {
      setStep({ kind: 'failed', error: error instanceof Error ? error.message : String(error) });
    }
  };
  return (
    <div className="servers-open-warning" data-testid="open-service-warning">
      <Icon name="warning" s={11} />
      <span>Its service is open to the network: anyone who can reach it can run commands there.</span>
      <button
        type="button"
        className="loc-link"
        disabled={!isDesktopShell || step.kind === 'switching'}
        title={isDesktopShell ? undefined : 'Only the desktop app can reinstall a service over SSH.'}
        onClick={() => void change()}
      >
        {step.kind === 'switching' ? 'Reinstalling…' : 'Reach only through SSH'}
      </button>
      {step.kind === 'failed' && (
        <span className="loc-error servers-open-warning-error" role="alert">
          {step.error}
        </span>
      )}
    </div>
  );
}

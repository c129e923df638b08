import { useState, type ReactNode } from 'react';
import { useOnline } from '../../api';
import { ConnectivityLabel, Icon } from '../../shared';
import { back, forward, STEPS } from './setupMachine';
import { SetupReadyStep } from './SetupReadyStep';
import { SetupServiceStep } from './SetupServiceStep';
import { SetupWelcomeStep } from './SetupWelcomeStep';
import './SetupWizard.css';

/**
 * The first-run wizard: welcome, background service, identity. Without internet only the offline card shows;
 * the step is kept, and its work starts again when the connection is back.
 */
export function SetupWizard() {
  const online = useOnline();
  const [index, setIndex] = useState(0);
  const step = STEPS[index];
  const toNext = () => setIndex(forward);
  const toPrevious = () => setIndex(back);

  if (!online) {
    return (
      <Page>
        <OfflineCard />
      </Page>
    );
  }

  return (
    <Page>
      {/* The wizard already probes connectivity; the label only shows what it found. */}
      <span className="setup-connectivity">
        <ConnectivityLabel online />
      </span>

      <StepDots current={index} />
      <section className="ql-onboarding-card">
        {step === 'welcome' && <SetupWelcomeStep onForward={toNext} />}
        {step === 'service' && <SetupServiceStep onBack={toPrevious} onForward={toNext} />}
        {step === 'ready' && <SetupReadyStep />}
      </section>
      <p className="setup-step-count">
        Step {index + 1} of {STEPS.length}
      </p>
    </Page>
  );
}

function Page({ children }: { children: ReactNode }) {
  return <main className="ql-scroll setup-page">{children}</main>;
}

function StepDots({ current }: { current: number }) {
  return (
    <div aria-hidden className="setup-dots">
      {STEPS.map((name, i) => {
        const state = i < current ? 'done' : i === current ? 'current' : 'todo';
        return <span key={name} className="setup-dot" data-step-dot={state} />;
      })}
    </div>
  );
}

function OfflineCard() {
  return (
    <section className="ql-onboarding-card setup-offline">
      <div aria-hidden className="setup-offline-mark">
        <Icon name="x" s={24} sw={2} />
      </div>
      <h1 className="setup-offline-title">No internet connection</h1>
      <p className="setup-body">
        Quenlor Vyre requires an internet connection for authentication, AI providers, and OpenRouter. Please connect
        and try again.
      </p>
      <p className="setup-offline-checking">Checking connectivity...</p>
    </section>
  );
}

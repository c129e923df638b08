import { useState, type ReactNode } from 'react';
import { useOnline } from '../../api';
import { ConnectivityLabel, Icon, onboardingCard } from '../../shared';
import { back, forward, STEPS } from './setupMachine';
import { SetupReadyStep } from './SetupReadyStep';
import { SetupServiceStep } from './SetupServiceStep';
import { SetupWelcomeStep } from './SetupWelcomeStep';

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
      <span style={{ position: 'fixed', top: 12, right: 16 }}>
        <ConnectivityLabel online />
      </span>

      <StepDots current={index} />
      <section style={onboardingCard}>
        {step === 'welcome' && <SetupWelcomeStep onForward={toNext} />}
        {step === 'service' && <SetupServiceStep onBack={toPrevious} onForward={toNext} />}
        {step === 'ready' && <SetupReadyStep />}
      </section>
      <p style={{ margin: 0, fontSize: 11.5, color: 'var(--text-4)' }}>
        Step {index + 1} of {STEPS.length}
      </p>
    </Page>
  );
}

function Page({ children }: { children: ReactNode }) {
  return (
    <div
      className="ql-scroll"
      style={{
        flex: 1,
        height: '100%',
        boxSizing: 'border-box',
        display: 'flex',
        flexDirection: 'column',
        alignItems: 'center',
        justifyContent: 'center',
        gap: 20,
        padding: 24,
        background: 'var(--bg)',
      }}
    >
      {children}
    </div>
  );
}

const DOT_COLOURS = { done: 'var(--ok)', current: 'var(--accent)', todo: 'var(--border-2)' } as const;

function StepDots({ current }: { current: number }) {
  return (
    <div aria-hidden style={{ display: 'flex', gap: 8 }}>
      {STEPS.map((name, i) => {
        const state = i < current ? 'done' : i === current ? 'current' : 'todo';
        return (
          <span
            key={name}
            data-step-dot={state}
            style={{
              width: 8,
              height: 8,
              borderRadius: '50%',
              background: DOT_COLOURS[state],
              transition: 'background-color 0.2s',
            }}
          />
        );
      })}
    </div>
  );
}

function OfflineCard() {
  return (
    <section style={{ ...onboardingCard, display: 'flex', flexDirection: 'column', alignItems: 'center', textAlign: 'center' }}>
      <div
        aria-hidden
        style={{
          width: 48,
          height: 48,
          borderRadius: 13,
          display: 'grid',
          placeItems: 'center',
          background: 'var(--warn-soft)',
          color: 'var(--warn)',
        }}
      >
        <Icon name="x" s={24} sw={2} />
      </div>
      <h1 style={{ margin: '18px 0 8px', fontSize: 18, fontWeight: 700, color: 'var(--text-hi)' }}>
        No internet connection
      </h1>
      <p style={{ margin: 0, fontSize: 13, lineHeight: 1.6, color: 'var(--text-2)' }}>
        Quenlor Vyre requires an internet connection for authentication, AI providers, and OpenRouter. Please connect
        and try again.
      </p>
      <p style={{ margin: '16px 0 0', fontSize: 11.5, color: 'var(--text-4)' }}>Checking connectivity...</p>
    </section>
  );
}

import { BrandTile, Icon, primaryButton } from '../../shared';
import { bodyText, stepTitle } from './setupLooks';

export function SetupWelcomeStep({ onForward }: { onForward: () => void }) {
  return (
    <>
      <div style={{ display: 'flex', alignItems: 'center', gap: 14, marginBottom: 20 }}>
        <BrandTile size={48} />
        <div>
          <h1 style={stepTitle}>Welcome to Quenlor Vyre</h1>
          <p style={{ margin: '4px 0 0', fontSize: 13, color: 'var(--text-3)' }}>
            One place to run all your coding agents.
          </p>
        </div>
      </div>
      <p style={bodyText}>
        Quenlor Vyre orchestrates AI coding agents across your projects. It manages handoffs between Claude, Codex,
        Gemini, and Copilot — so they work together instead of in silos.
      </p>
      <div style={{ display: 'flex', justifyContent: 'flex-end', marginTop: 28 }}>
        <button type="button" style={primaryButton} onClick={onForward}>
          Get Started
          <Icon name="chevR" s={14} />
        </button>
      </div>
    </>
  );
}

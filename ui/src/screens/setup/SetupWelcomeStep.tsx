import { BrandTile, Icon } from '../../shared';
import './SetupWizard.css';

export function SetupWelcomeStep({ onForward }: { onForward: () => void }) {
  return (
    <>
      <div className="setup-welcome-header">
        <BrandTile size={48} />
        <div>
          <h1 className="setup-step-title">Welcome to Quenlor Vyre</h1>
          <p className="setup-welcome-tagline">One place to run all your coding agents.</p>
        </div>
      </div>
      <p className="setup-body">
        Quenlor Vyre orchestrates AI coding agents across your projects. It manages handoffs between Claude, Codex,
        Gemini, and Copilot — so they work together instead of in silos.
      </p>
      <div className="setup-welcome-actions">
        <button type="button" className="ql-button-primary" onClick={onForward}>
          Get Started
          <Icon name="chevR" s={14} />
        </button>
      </div>
    </>
  );
}

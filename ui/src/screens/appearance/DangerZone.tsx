import { useState } from 'react';
import { resetEverything } from './resetEverything';
import './appearance.css';

export function DangerZone() {
  const [confirming, setConfirming] = useState(false);
  return (
    <section aria-label="Danger Zone" className="danger-zone">
      <div className="danger-zone-title">Danger Zone</div>
      <p className="danger-zone-text">
        Reset all settings and restart the setup wizard. This clears preferences, providers, routing rules, OpenRouter
        config, and auth state. Your projects and code are not affected.
      </p>
      {confirming ? (
        <div className="danger-zone-confirm">
          <span className="danger-zone-question">Are you sure? This cannot be undone.</span>
          <button
            type="button"
            className="danger-zone-button is-confirm"
            onClick={() => void resetEverything(window.localStorage, () => window.location.reload())}
          >
            Yes, Reset Now
          </button>
          <button type="button" className="danger-zone-button is-cancel" onClick={() => setConfirming(false)}>
            Cancel
          </button>
        </div>
      ) : (
        <button type="button" className="danger-zone-button is-ask" onClick={() => setConfirming(true)}>
          Reset Everything
        </button>
      )}
    </section>
  );
}

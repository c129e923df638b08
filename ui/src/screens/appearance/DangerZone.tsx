import { useState } from 'react';
import { resetEverything } from './resetEverything';

const redButton = {
  padding: '7px 14px',
  borderRadius: 8,
  fontSize: 12,
  fontWeight: 600,
  cursor: 'pointer',
} as const;

export function DangerZone() {
  const [confirming, setConfirming] = useState(false);
  return (
    <section
      aria-label="Danger Zone"
      style={{ padding: 16, borderRadius: 11, border: '1px solid var(--bad)', background: 'color-mix(in srgb, var(--bad) 4%, transparent)' }}
    >
      <div style={{ marginBottom: 6, fontSize: 12.5, fontWeight: 700, color: 'var(--bad)' }}>Danger Zone</div>
      <p style={{ margin: '0 0 14px', fontSize: 11.5, lineHeight: 1.5, color: 'var(--text-2)' }}>
        Reset all settings and restart the setup wizard. This clears preferences, providers, routing rules, OpenRouter config, and auth
        state. Your projects and code are not affected.
      </p>
      {confirming ? (
        <div style={{ display: 'flex', alignItems: 'center', gap: 8, flexWrap: 'wrap' }}>
          <span style={{ flex: 1, fontSize: 11.5, color: 'var(--bad)' }}>Are you sure? This cannot be undone.</span>
          <button
            type="button"
            onClick={() => void resetEverything(window.localStorage, () => window.location.reload())}
            style={{ ...redButton, border: 'none', background: 'var(--bad)', color: '#fff' }}
          >
            Yes, Reset Now
          </button>
          <button
            type="button"
            onClick={() => setConfirming(false)}
            style={{ ...redButton, border: '1px solid var(--border-2)', background: 'transparent', color: 'var(--text-2)' }}
          >
            Cancel
          </button>
        </div>
      ) : (
        <button type="button" onClick={() => setConfirming(true)} style={{ ...redButton, border: '1px solid var(--bad)', background: 'transparent', color: 'var(--bad)' }}>
          Reset Everything
        </button>
      )}
    </section>
  );
}

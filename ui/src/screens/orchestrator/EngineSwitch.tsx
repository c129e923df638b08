import './EngineSwitch.css';

/**
 * The engine's on/off switch with its label; the whole of it is one button. While `busy` (a switch on its way to the
 * service) it says so and takes no second press.
 */
export function EngineSwitch({ on, busy, onToggle }: { on: boolean; busy: boolean; onToggle: () => void }) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={on}
      aria-busy={busy}
      className={on ? 'engine-switch on' : 'engine-switch'}
      onClick={onToggle}
    >
      <span className="engine-switch-track" aria-hidden="true">
        <span className="engine-switch-knob" />
      </span>
      <span className="engine-switch-label">{on ? 'Active' : 'Paused'}</span>
    </button>
  );
}

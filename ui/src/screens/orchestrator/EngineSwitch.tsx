import './EngineSwitch.css';

/** The engine's on/off switch with its label; the whole of it is one button. */
export function EngineSwitch({ on, onToggle }: { on: boolean; onToggle: () => void }) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={on}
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

import { Icon, primaryButton } from '../../../shared';
import { doneLines, type WizardState } from '../wizardRules';

interface DoneStepProps {
  state: WizardState;
  /** Why initialization failed; null when it went through. */
  error: string | null;
  onFinish: () => void;
}

/** Step 5: what initialization did, or why it failed. */
export function DoneStep({ state, error, onFinish }: DoneStepProps) {
  if (error !== null) {
    return (
      <div className="ws-card ws-done">
        <span className="ws-done-mark" style={{ color: 'var(--bad)', background: 'var(--bad-soft)' }}>
          <Icon name="x" s={22} sw={2.2} />
        </span>
        <h2 className="ws-card-title">Something went wrong</h2>
        <p className="ws-done-text">{error}</p>
        <button type="button" style={primaryButton} onClick={onFinish}>
          Close
        </button>
      </div>
    );
  }
  return (
    <div className="ws-card ws-done">
      <span className="ws-done-mark" style={{ color: 'var(--ok)', background: 'var(--ok-soft)' }}>
        <Icon name="check" s={22} sw={2.2} />
      </span>
      <h2 className="ws-card-title">Workspace initialized</h2>
      <p className="ws-done-text">
        <strong>{state.scan?.name}</strong> is ready. Agents can now pick up handoffs for this project.
      </p>
      <ul className="ws-done-list">
        {doneLines(state).map((line) => (
          <li key={line}>
            <Icon name="check" s={13} style={{ color: 'var(--ok)' }} />
            {line}
          </li>
        ))}
      </ul>
      <button type="button" style={primaryButton} onClick={onFinish}>
        Done
      </button>
    </div>
  );
}

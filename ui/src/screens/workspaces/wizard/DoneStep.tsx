import { Icon } from '../../../shared';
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
        <span className="ws-done-mark is-bad">
          <Icon name="x" s={22} sw={2.2} />
        </span>
        <h2 className="ws-card-title">Something went wrong</h2>
        <p className="ws-done-text">{error}</p>
        <button type="button" className="ql-button-primary" onClick={onFinish}>
          Close
        </button>
      </div>
    );
  }
  return (
    <div className="ws-card ws-done">
      <span className="ws-done-mark is-ok">
        <Icon name="check" s={22} sw={2.2} />
      </span>
      <h2 className="ws-card-title">Workspace initialized</h2>
      <p className="ws-done-text">
        <strong>{state.scan?.name}</strong> is ready. Agents can now pick up handoffs for this project.
      </p>
      <ul className="ws-done-list">
        {doneLines(state).map((line) => (
          <li key={line}>
            <Icon name="check" s={13} className="ws-icon-ok" />
            {line}
          </li>
        ))}
      </ul>
      <button type="button" className="ql-button-primary" onClick={onFinish}>
        Done
      </button>
    </div>
  );
}

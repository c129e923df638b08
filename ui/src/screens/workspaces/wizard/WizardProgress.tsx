import { COUNTED_STEPS, dotColour, stepCaption, type WizardStep } from '../wizardRules';

/** The four step dots and "Step n of 4" (or "Complete") under them. */
export function WizardProgress({ step }: { step: WizardStep }) {
  return (
    <div className="ws-progress">
      <div className="ws-progress-dots" aria-hidden="true">
        {Array.from({ length: COUNTED_STEPS }, (_, index) => (
          <span key={index} className="ws-progress-dot" style={{ background: dotColour(index, step) }} />
        ))}
      </div>
      <div className="ws-progress-caption">{stepCaption(step)}</div>
    </div>
  );
}

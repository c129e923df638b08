import type { ChainStep, TierRule } from '../../state';
import { Icon } from '../../shared';
import { CHAIN_PROVIDER, modelChoices, providerColour, providerName, type Provider } from './providerCatalogue';
import { changeModel, changeProvider, moveStep, removeStep } from './ruleEdits';

interface StepRowProps {
  tier: TierRule['tier'];
  step: ChainStep;
  index: number;
  last: boolean;
  rules: TierRule[];
  available: Provider[];
  onChange: (rules: TierRule[]) => void;
}

/** One choice of a tier's chain: provider, model, and its place in the order. */
export function StepRow({ tier, step, index, last, rules, available, onChange }: StepRowProps) {
  const position = index + 1;
  // A stored step may name a provider not offered on this machine; it stays selectable so the row shows the truth.
  const offered = available.some((provider) => provider.id === step.provider);
  return (
    <div className="tier-step" role="group" aria-label={`Step ${position}`}>
      <span className="tier-step-position">{position}</span>
      <span className="tier-step-dot" style={{ background: providerColour(step.provider) }} />
      <select
        aria-label={`Provider of step ${position}`}
        className="ql-select"
        value={step.provider}
        onChange={(event) => onChange(changeProvider(rules, tier, index, event.target.value))}
      >
        {available.map((provider) => (
          <option key={provider.id} value={provider.id}>
            {provider.name}
          </option>
        ))}
        {!offered && <option value={step.provider}>{providerName(step.provider)}</option>}
      </select>
      {step.provider === CHAIN_PROVIDER ? (
        <span className="tier-step-chain">uses configured chain</span>
      ) : (
        <select
          aria-label={`Model of step ${position}`}
          className="ql-select"
          value={step.model}
          onChange={(event) => onChange(changeModel(rules, tier, index, event.target.value))}
        >
          {modelChoices(step).map((model) => (
            <option key={model} value={model}>
              {model}
            </option>
          ))}
        </select>
      )}
      <span className="tier-step-actions">
        <StepButton
          label="Move up"
          icon="chevUp"
          disabled={index === 0}
          onClick={() => onChange(moveStep(rules, tier, index, -1))}
        />
        <StepButton
          label="Move down"
          icon="chevD"
          disabled={last}
          onClick={() => onChange(moveStep(rules, tier, index, 1))}
        />
        <StepButton label="Remove" icon="x" onClick={() => onChange(removeStep(rules, tier, index))} />
      </span>
    </div>
  );
}

interface StepButtonProps {
  label: string;
  icon: 'chevUp' | 'chevD' | 'x';
  disabled?: boolean;
  onClick: () => void;
}

/** A small icon button of a step, named by its label for the tooltip and for screen readers. */
function StepButton({ label, icon, disabled = false, onClick }: StepButtonProps) {
  // The icon set has no upward chevron: the downward one is turned over.
  const drawn =
    icon === 'chevUp' ? <Icon name="chevD" s={13} className="tier-step-icon-up" /> : <Icon name={icon} s={13} />;
  return (
    <button
      type="button"
      className="tier-step-button"
      title={label}
      aria-label={label}
      disabled={disabled}
      onClick={onClick}
    >
      {drawn}
    </button>
  );
}

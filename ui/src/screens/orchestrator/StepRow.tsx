import type { ChainStep, TierRule } from '../../state';
import { Icon, selectStyle } from '../../shared';
import { CHAIN_PROVIDER, modelChoices, providerColour, type Provider } from './providerCatalogue';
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
        style={selectStyle}
        value={step.provider}
        onChange={(event) => onChange(changeProvider(rules, tier, index, event.target.value))}
      >
        {available.map((provider) => (
          <option key={provider.id} value={provider.id}>
            {provider.name}
          </option>
        ))}
        {!offered && <option value={step.provider}>{step.provider}</option>}
      </select>
      {step.provider === CHAIN_PROVIDER ? (
        <span className="tier-step-chain">uses configured chain</span>
      ) : (
        <select
          aria-label={`Model of step ${position}`}
          style={selectStyle}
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
        <button type="button" className="tier-step-button" title="Move up" aria-label="Move up" disabled={index === 0} onClick={() => onChange(moveStep(rules, tier, index, -1))}>
          <Icon name="chevD" s={13} style={{ transform: 'rotate(180deg)' }} />
        </button>
        <button type="button" className="tier-step-button" title="Move down" aria-label="Move down" disabled={last} onClick={() => onChange(moveStep(rules, tier, index, 1))}>
          <Icon name="chevD" s={13} />
        </button>
        <button type="button" className="tier-step-button" title="Remove" aria-label="Remove" onClick={() => onChange(removeStep(rules, tier, index))}>
          <Icon name="x" s={13} />
        </button>
      </span>
    </div>
  );
}

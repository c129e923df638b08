import type { TierRule } from '../../state';
import { Badge, Icon } from '../../shared';
import { providerColour, providerName, type Provider } from './providerCatalogue';
import { addFallback, stepCount, tierTags } from './ruleEdits';
import { StepRow } from './StepRow';

interface TierCardProps {
  rule: TierRule;
  /** The whole list, which every edit replaces. */
  rules: TierRule[];
  available: Provider[];
  expanded: boolean;
  onToggle: () => void;
  onChange: (rules: TierRule[]) => void;
}

export function TierCard({ rule, rules, available, expanded, onToggle, onChange }: TierCardProps) {
  return (
    <section className="tier-card" aria-label={rule.name} data-tier={rule.tier}>
      <button type="button" className="tier-card-head" aria-expanded={expanded} onClick={onToggle}>
        <Icon name={expanded ? 'chevD' : 'chevR'} s={14} />
        <span className="tier-card-title">
          <span className="tier-card-name">
            {rule.name}
            {tierTags(rule.capabilities).map((tag) => (
              <Badge key={tag.label} tone={tag.tone}>
                {tag.label}
              </Badge>
            ))}
          </span>
          <span className="tier-card-desc">{rule.desc}</span>
        </span>
        <span className="tier-card-chain">
          {rule.chain.map((step, index) => (
            <span
              key={index}
              className="tier-step-dot"
              style={{ background: providerColour(step.provider) }}
              title={`${providerName(step.provider)} → ${step.model}`}
            />
          ))}
          <span className="tier-card-count">{stepCount(rule.chain.length)}</span>
        </span>
      </button>

      {expanded && (
        <div className="tier-card-body">
          {rule.chain.map((step, index) => (
            <StepRow
              key={index}
              tier={rule.tier}
              step={step}
              index={index}
              last={index === rule.chain.length - 1}
              rules={rules}
              available={available}
              onChange={onChange}
            />
          ))}
          <button type="button" className="tier-add" onClick={() => onChange(addFallback(rules, rule.tier, available))}>
            <Icon name="plus" s={12} />
            Add fallback
          </button>
        </div>
      )}
    </section>
  );
}

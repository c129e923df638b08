import { useState } from 'react';
import { useRoutingStore, type TierRule } from '../../state';
import { TierCard } from './TierCard';
import { useAvailableProviders } from './useAvailableProviders';
import './RoutingTab.css';

/** Per tier, the ordered chain of provider and model choices; every edit is stored at once. */
export function RoutingTab() {
  const rules = useRoutingStore((store) => store.rules);
  const setRules = useRoutingStore((store) => store.setRules);
  const available = useAvailableProviders();
  const [expanded, setExpanded] = useState<TierRule['tier'] | null>(rules[0]?.tier ?? null);

  return (
    <div className="routing-grid">
      {rules.map((rule) => (
        <TierCard
          key={rule.tier}
          rule={rule}
          rules={rules}
          available={available}
          expanded={expanded === rule.tier}
          onToggle={() => setExpanded((open) => (open === rule.tier ? null : rule.tier))}
          onChange={setRules}
        />
      ))}
    </div>
  );
}

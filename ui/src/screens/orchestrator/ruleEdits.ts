import type { Capability, ChainStep, TierRule } from '../../state';
import { firstModel, type Provider } from './providerCatalogue';

// Edits of one tier's chain. Each returns a new rule list of the same tiers in the same order, leaving the
// list it was given untouched; an edit that does not apply returns the list unchanged.

type Tier = TierRule['tier'];

function editChain(rules: TierRule[], tier: Tier, edit: (chain: ChainStep[]) => ChainStep[]): TierRule[] {
  return rules.map((rule) => (rule.tier === tier ? { ...rule, chain: edit(rule.chain) } : rule));
}

const withStep = (chain: ChainStep[], index: number, change: (step: ChainStep) => ChainStep): ChainStep[] =>
  chain.map((step, at) => (at === index ? change(step) : step));

/** Appends the first available provider with its first model. */
export function addFallback(rules: TierRule[], tier: Tier, available: readonly Provider[]): TierRule[] {
  const provider = available[0];
  if (!provider) return rules;
  return editChain(rules, tier, (chain) => [...chain, { provider: provider.id, model: firstModel(provider.id) }]);
}

/** A new provider starts from its first model: the old model belongs to the old provider. */
export function changeProvider(rules: TierRule[], tier: Tier, index: number, provider: string): TierRule[] {
  return editChain(rules, tier, (chain) => withStep(chain, index, () => ({ provider, model: firstModel(provider) })));
}

export function changeModel(rules: TierRule[], tier: Tier, index: number, model: string): TierRule[] {
  return editChain(rules, tier, (chain) => withStep(chain, index, (step) => ({ ...step, model })));
}

/** Moves a step one place up (-1) or down (+1); a move past either end changes nothing. */
export function moveStep(rules: TierRule[], tier: Tier, index: number, by: -1 | 1): TierRule[] {
  const rule = rules.find((candidate) => candidate.tier === tier);
  const target = index + by;
  if (!rule || index < 0 || index >= rule.chain.length || target < 0 || target >= rule.chain.length) return rules;
  return editChain(rules, tier, (chain) => {
    const moved = [...chain];
    moved.splice(target, 0, ...moved.splice(index, 1));
    return moved;
  });
}

export function removeStep(rules: TierRule[], tier: Tier, index: number): TierRule[] {
  return editChain(rules, tier, (chain) => chain.filter((_, at) => at !== index));
}

export const stepCount = (count: number): string => `${count} ${count === 1 ? 'step' : 'steps'}`;

export interface TierTag {
  label: string;
  tone: 'ok' | 'neutral' | 'run';
}

/** What a tier may do, as the tags of its card. */
export function tierTags(capabilities: readonly Capability[]): TierTag[] {
  const tags: TierTag[] = [];
  if (capabilities.includes('create_handoffs')) tags.push({ label: 'can create handoffs', tone: 'ok' });
  if (!capabilities.includes('code')) tags.push({ label: 'no code', tone: 'neutral' });
  if (capabilities.includes('architect')) tags.push({ label: 'architect', tone: 'run' });
  return tags;
}

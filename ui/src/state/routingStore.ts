import { create } from 'zustand';
import { persist } from 'zustand/middleware';
import { persistedRecord } from './persisted';

export type Capability = 'read' | 'code' | 'create_handoffs' | 'architect';

export interface ChainStep {
  provider: string;
  /** Model display name. */
  model: string;
}

export interface TierRule {
  tier: 'triage' | 'simple' | 'standard' | 'complex';
  name: string;
  desc: string;
  /** First choice, then the fallbacks in order. */
  chain: ChainStep[];
  capabilities: Capability[];
}

export interface RoutingData {
  rules: TierRule[];
}

export interface RoutingActions {
  setRules: (rules: TierRule[]) => void;
}

export const ROUTING_VERSION = 3;

export const defaultRules = (): TierRule[] => [
  {
    tier: 'triage',
    name: 'Triage',
    desc: 'Quick decisions, labeling, routing. No code changes.',
    chain: [],
    capabilities: ['read'],
  },
  {
    tier: 'simple',
    name: 'Simple',
    desc: 'Single-file edits, config, deps, labels. Executes handoffs.',
    chain: [],
    capabilities: ['read', 'code'],
  },
  {
    tier: 'standard',
    name: 'Standard',
    desc: 'Multi-file features, refactors, bug fixes. Can create handoffs.',
    chain: [],
    capabilities: ['read', 'code', 'create_handoffs'],
  },
  {
    tier: 'complex',
    name: 'Complex',
    desc: 'Architecture, cross-service, migrations. Full architect.',
    chain: [],
    capabilities: ['read', 'code', 'create_handoffs', 'architect'],
  },
];

export const useRoutingStore = create<RoutingData & RoutingActions>()(
  persist(
    (set) => ({
      rules: defaultRules(),
      setRules: (rules) => set({ rules }),
    }),
    persistedRecord<RoutingData & RoutingActions>({
      name: 'vyre-routing',
      version: ROUTING_VERSION,
      // Rules of any other version are not carried over: every version starts again from the defaults.
      migrate: () => ({ rules: defaultRules() }),
    }),
  ),
);

import type { DependencyReport } from '../../native';
import type { ChainStep } from '../../state';

// The providers a routing step can name, in the order of the provider choice list.

export interface Provider {
  id: string;
  name: string;
  models: readonly string[];
  colour: string;
}

export const PROVIDERS: readonly Provider[] = [
  {
    id: 'claude',
    name: 'Claude',
    models: ['Opus 4.8', 'Opus 4.7', 'Opus 4.6', 'Sonnet 4.6', 'Haiku 4.5'],
    colour: '#cc785c',
  },
  { id: 'codex', name: 'Codex', models: ['o3', 'o4-mini', 'gpt-5.5', 'gpt-5.4', 'gpt-5.4-mini'], colour: '#4aa87a' },
  { id: 'gemini', name: 'Gemini', models: ['2.5 Pro', '2.5 Flash', '2.5 Flash Lite'], colour: '#5b9cf5' },
  { id: 'copilot', name: 'Copilot', models: ['GPT-4.1', 'Claude 3.5 Sonnet'], colour: '#6e7681' },
  { id: 'openrouter', name: 'OpenRouter', models: ['auto (uses chain)'], colour: '#8b8bf5' },
];

/** The provider that routes through the configured chain itself: it has no model choice. */
export const CHAIN_PROVIDER = 'openrouter';

const UNKNOWN_COLOUR = 'var(--text-4)';

export const providerById = (id: string): Provider | undefined => PROVIDERS.find((provider) => provider.id === id);

export const providerColour = (id: string): string => providerById(id)?.colour ?? UNKNOWN_COLOUR;

export const providerName = (id: string): string => providerById(id)?.name ?? id;

/** The model a step gets when its provider is chosen. */
export const firstModel = (id: string): string => providerById(id)?.models[0] ?? 'auto';

/** The provider's models, plus the step's own model last when the catalogue does not hold it. */
export function modelChoices(step: ChainStep): string[] {
  const models = [...(providerById(step.provider)?.models ?? [])];
  return models.includes(step.model) ? models : [...models, step.model];
}

/** Providers that need an agent tool on this machine; the rest are always offered. */
const TOOL_FLAGS: Readonly<Record<string, keyof DependencyReport>> = {
  claude: 'claude',
  codex: 'codex',
  gemini: 'gemini',
  copilot: 'copilot',
};

/** Providers offered for new steps: all of them until the machine's tools are known, then only the installed ones. */
export function availableProviders(report: DependencyReport | null): Provider[] {
  if (!report) return [...PROVIDERS];
  return PROVIDERS.filter((provider) => {
    const flag = TOOL_FLAGS[provider.id];
    return flag === undefined || report[flag] === true;
  });
}

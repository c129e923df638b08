import type { AppMode, DependencyReport } from '../../../native';
import type { Provider } from '../../../api';

// The providers tab's rules: the built-in list inside the desktop shell, the model choices, and the escalation
// order of the CLI providers.

const BUILT_IN: readonly Pick<Provider, 'id' | 'name' | 'vendor' | 'cli'>[] = [
  { id: 'claude', name: 'Claude', vendor: 'Anthropic', cli: 'claude' },
  { id: 'codex', name: 'Codex', vendor: 'OpenAI', cli: 'codex' },
  { id: 'gemini', name: 'Gemini', vendor: 'Google', cli: 'gemini' },
  { id: 'antigravity', name: 'Antigravity', vendor: 'Google', cli: 'agy' },
  { id: 'copilot', name: 'Copilot', vendor: 'GitHub', cli: 'copilot' },
];

type ToolReport = Partial<Record<keyof DependencyReport, unknown>>;

/** The five agent providers, detected and enabled as the dependency report says. */
export function builtInProviders(report: ToolReport): Provider[] {
  return BUILT_IN.map((provider) => {
    const detected = report[provider.id as keyof DependencyReport] === true;
    return { ...provider, auth: 'cli', detected, enabled: detected, default_model: 'auto' };
  });
}

/** The remote host whose tools the tab shows, or null for this machine. */
export function remoteHostOf(mode: AppMode): string | null {
  if (mode.mode !== 'remote') return null;
  if (mode.ssh_host) return mode.ssh_host;
  try {
    return new URL(mode.api_url).hostname || null;
  } catch {
    return null;
  }
}

const FALLBACK_MODELS: Record<string, readonly string[]> = {
  claude: ['Opus 4.8', 'Opus 4.7', 'Opus 4.6', 'Sonnet 4.6', 'Haiku 4.5'],
  codex: ['o3', 'o4-mini', 'gpt-5.5', 'gpt-5.4', 'gpt-5.4-mini', 'codex-1'],
  gemini: ['2.5 Pro', '2.5 Flash', '2.5 Flash Lite'],
  antigravity: ['2.5 Pro', '2.5 Flash'],
  copilot: ['GPT-4.1', 'Claude 3.5 Sonnet', 'Gemini 2.0 Flash'],
  openrouter: ['auto', 'llama-4-scout', 'gemma-3'],
  local: ['minicpm5-1b', 'llama-3.3', 'codellama'],
};

export function modelChoices(provider: Provider): readonly string[] {
  return provider.models?.length ? provider.models : (FALLBACK_MODELS[provider.id] ?? []);
}

/** The model the choice list shows: the kept one when offered, else the first offered. */
export function shownModel(provider: Provider, kept: string): string {
  const choices = modelChoices(provider);
  return choices.includes(kept) ? kept : (choices[0] ?? kept);
}

const TILE_COLOURS: Record<string, string> = {
  claude: 'var(--prov-claude)',
  codex: 'var(--prov-codex)',
  copilot: 'var(--prov-codex)',
  gemini: 'var(--prov-gemini)',
  antigravity: 'var(--prov-gemini)',
  openrouter: 'var(--prov-openrouter)',
  local: 'var(--prov-local)',
};

export const tileColour = (id: string): string => TILE_COLOURS[id] ?? 'var(--text-3)';

export const isCliProvider = (provider: Provider): boolean => provider.auth === 'cli';

/**
 * Moves a CLI provider one place up (-1) or down (+1): the reordered CLI providers followed by the others, and
 * each CLI provider's new position from 1. Null when the move would leave the CLI list.
 */
export function movedProvider(
  providers: readonly Provider[],
  id: string,
  step: -1 | 1,
): { providers: Provider[]; priorities: Record<string, number> } | null {
  const cli = providers.filter(isCliProvider);
  const moving = cli.find((provider) => provider.id === id);
  const to = cli.findIndex((provider) => provider.id === id) + step;
  if (!moving || to < 0 || to >= cli.length) return null;
  const reordered = cli.filter((provider) => provider !== moving);
  reordered.splice(to, 0, moving);
  return {
    providers: [...reordered, ...providers.filter((provider) => !isCliProvider(provider))],
    priorities: Object.fromEntries(reordered.map((provider, index) => [provider.id, index + 1])),
  };
}

// Cache keys of the polled data; one entry per key is shared by every component on the page.
export const SESSIONS_KEY = 'sessions';
export const QUEUE_KEY = 'queue';
export const INBOX_KEY = 'inbox';
export const ORCHESTRATOR_KEY = 'orchestrator';
export const INTERNET_KEY = 'internet';
export const MODE_TUNNEL_KEY = 'mode-tunnel';
export const CURATED_MODELS_KEY = 'curated-models';
export const COMMAND_BAR_PROVIDERS_KEY = 'command-bar-providers';
export const COMMAND_BAR_WORKSPACES_KEY = 'command-bar-workspaces';
export const CHANGES_KEY_PREFIX = 'changes:';

export function changesKey(project: string, service: string): string | null {
  return project && service ? `${CHANGES_KEY_PREFIX}${project}:${service}` : null;
}

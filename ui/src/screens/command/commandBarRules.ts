// Rules of the command bar under the chat and terminal strip: what the chosen workspace and provider mean, which
// providers are offered, and the texts the bar shows.

import type { TerminalOpening } from '../../api';
import type { AppMode } from '../../native';
import type { TerminalEntry } from '../../state';
import type { OpenTerminals } from './terminalTabRules';

export interface ProviderChoice {
  id: string;
  name: string;
}

/** Every agent tool a terminal can run, in the order the menu lists them. */
export const PROVIDER_CATALOGUE: readonly ProviderChoice[] = [
  { id: 'claude', name: 'Claude' },
  { id: 'codex', name: 'Codex' },
  { id: 'gemini', name: 'Gemini' },
  { id: 'antigravity', name: 'Antigravity' },
  { id: 'copilot', name: 'Copilot' },
];

export const GENERAL_WORKSPACE = 'general';
export const AUTO_PROVIDER = 'auto';
/** The provider the service starts when asked for "auto", and so the one an "auto" terminal is keyed by. */
const AUTO_TERMINAL_PROVIDER = 'claude';

export interface BarFlags {
  general: boolean;
  auto: boolean;
  /** General with Auto: the bar drives the model chat and no terminal can be opened. */
  chatMode: boolean;
  /** A terminal for the chosen workspace and provider is already open. */
  alreadyOpen: boolean;
  anyOpen: boolean;
}

export const workspaceOrGeneral = (chatWorkspace: string): string => chatWorkspace || GENERAL_WORKSPACE;

/** The key under which the service files a terminal for the chosen workspace and provider. */
export function chosenTerminalKey(chatWorkspace: string, chatModel: string): string {
  const auto = !chatModel || chatModel === AUTO_PROVIDER;
  return `${workspaceOrGeneral(chatWorkspace)}:${auto ? AUTO_TERMINAL_PROVIDER : chatModel}`;
}

export function barFlags(chatWorkspace: string, chatModel: string, terminals: OpenTerminals): BarFlags {
  const general = !chatWorkspace || chatWorkspace === GENERAL_WORKSPACE;
  const auto = !chatModel || chatModel === AUTO_PROVIDER;
  return {
    general,
    auto,
    chatMode: general && auto,
    alreadyOpen: Object.hasOwn(terminals, chosenTerminalKey(chatWorkspace, chatModel)),
    anyOpen: Object.keys(terminals).length > 0,
  };
}

export function barModeLabel({ chatMode, anyOpen }: BarFlags): string {
  if (chatMode) return 'OpenRouter chat';
  return anyOpen ? 'Interactive terminal' : 'Terminal mode';
}

/** The provider button's text: the catalogue name when that provider is offered, else its raw id. */
export function providerButtonLabel(chatModel: string, available: readonly ProviderChoice[]): string {
  if (!chatModel || chatModel === AUTO_PROVIDER) return 'Auto';
  return available.find((provider) => provider.id === chatModel)?.name ?? chatModel;
}

/** The catalogue entries that a detection answer reports as installed. */
export function providersFromDetection(answer: unknown): ProviderChoice[] {
  if (typeof answer !== 'object' || answer === null) return [];
  const found = answer as Record<string, unknown>;
  return PROVIDER_CATALOGUE.filter((provider) => found[provider.id] === true);
}

export type DetectionPlan = { where: 'remote'; host: string } | { where: 'local' };

/**
 * Where to look for installed agent tools: on the remote host when the connection is remote and names one,
 * else on this machine. The host is the mode's SSH host, or the API URL's host name for a remote mode; an API
 * URL that does not parse throws, and the caller then offers no provider.
 */
export function detectionPlan(mode: Pick<AppMode, 'mode' | 'api_url' | 'ssh_host'>): DetectionPlan {
  const remote = mode.mode === 'remote';
  let host = mode.ssh_host || '';
  if (!host && remote && mode.api_url) host = new URL(mode.api_url).hostname;
  return remote && host ? { where: 'remote', host } : { where: 'local' };
}

/** "general" first, then the projects' names. */
export const workspaceChoices = (projectNames: readonly string[]): string[] => [GENERAL_WORKSPACE, ...projectNames];

export const workspaceLabel = (workspace: string): string => (workspace === GENERAL_WORKSPACE ? 'General' : workspace);

/** The workspaces whose shown name contains the search text, ignoring case. */
export function filterWorkspaces(workspaces: readonly string[], search: string): string[] {
  const wanted = search.toLowerCase();
  return workspaces.filter((workspace) => workspaceLabel(workspace).toLowerCase().includes(wanted));
}

export type OpenOutcome =
  { kind: 'error'; text: string } | { kind: 'opened'; key: string; entry: TerminalEntry } | { kind: 'none' };

/**
 * What an answer to the open request means: its own error, a terminal to record, or nothing at all. An answer
 * without a key cannot be filed and counts as nothing.
 */
export function openOutcome(answer: Partial<TerminalOpening>): OpenOutcome {
  if (answer.error) return { kind: 'error', text: answer.error };
  if (typeof answer.port !== 'number' || !answer.key) return { kind: 'none' };
  return {
    kind: 'opened',
    key: answer.key,
    entry: { port: answer.port, tmux: answer.tmux ?? '', provider: answer.provider ?? '' },
  };
}

/** The text shown when the open request could not reach the service. */
export function openFailureText(base: string, failure: unknown): string {
  const message =
    typeof failure === 'object' && failure !== null && 'message' in failure && typeof failure.message === 'string'
      ? failure.message
      : '';
  return `Failed to connect to ${base || 'localhost'}/api/terminal — ${message || 'Unknown error'}`;
}

/** The terminal an uploaded file's path is typed into: the active one while open, else the first open one. */
export function uploadTarget(terminals: OpenTerminals, activeTerminal: string | null): string | null {
  if (activeTerminal !== null && Object.hasOwn(terminals, activeTerminal)) return activeTerminal;
  return Object.keys(terminals)[0] ?? null;
}

/** Files the upload chooser offers: images and common text and source formats. */
export const UPLOAD_ACCEPT =
  'image/*,.txt,.md,.json,.csv,.log,.py,.ts,.tsx,.js,.jsx,.html,.css,.yaml,.yml,.toml,.sql,.sh';

/** How long the note after an upload stays. */
export const UPLOAD_NOTE_MS = 3000;

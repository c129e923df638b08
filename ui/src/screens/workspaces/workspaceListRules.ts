import type { Workspace } from '../../api';

// What the workspace list shows for each record, kept free of React.

/** The root with a leading /home/<user> written as "~"; any other path as it is. */
export function shortenHome(root: string): string {
  return root.replace(/^\/home\/[^/]+(?=\/|$)/, '~');
}

/** The list answer when it is one; anything else is ignored and the list stays as it was. */
export function asWorkspaceList(answer: unknown): Workspace[] | null {
  return Array.isArray(answer) ? (answer as Workspace[]) : null;
}

export interface RepoFileKind {
  icon: string;
  description: string;
}

const ARCHITECTURE: RepoFileKind = { icon: 'file', description: 'Project architecture for agents' };
const CONFIGURATION: RepoFileKind = { icon: 'settings', description: 'Project configuration' };
const KNOWN_FILES: Record<string, RepoFileKind> = {
  'GOAL.md': { icon: 'bolt', description: 'Current objectives and milestones' },
  'DEPLOY.md': { icon: 'layers', description: 'Build and deploy instructions' },
  '.quenlor.toml': CONFIGURATION,
};

/** How a configuration repository's file is listed; null for files the list leaves out. */
export function repoFileKind(name: string): RepoFileKind | null {
  if (Object.hasOwn(KNOWN_FILES, name)) return KNOWN_FILES[name] ?? null;
  if (name.endsWith('.md')) return ARCHITECTURE;
  if (name.endsWith('.toml')) return CONFIGURATION;
  return null;
}

/** Example files hold no secrets and are drawn quietly; real env files in the warning colour. */
export function envFileColour(name: string): string {
  return name.includes('.example') ? 'var(--text-3)' : 'var(--warn)';
}

/** The unregister button waits for the workspace's exact name, case and spaces included. */
export function unregisterConfirmed(typed: string, name: string): boolean {
  return typed === name;
}

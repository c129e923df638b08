import type { Identity, LocationRow } from '../../native';
import type { ServerEntry } from '../../state';

// The fleet update's rules: what each saved server needs, which ones a run updates and in which order, and what
// the dialog and the banner say.

export type FleetState = 'offline' | 'up-to-date' | 'stale';
export type RunStatus = 'pending' | 'installing' | 'done' | 'failed';

export interface TargetRun {
  status: RunStatus;
  /** The install log, or the error's text when the install failed. */
  log: string;
}

/** What a health probe of a server found: online with its version and identity, or not answering. */
export type Probe = { online: true; version: string; identity: string } | { online: false };

export const NOT_IN_DESKTOP_APP = 'Not running in the desktop app';
const DEFAULT_APP_ROOT = '~/.quenlorvyre';

/** The inventory row written for a probed server; the run's own fields start afresh. */
export function probedRow(server: ServerEntry, probe: Probe, now: Date): LocationRow {
  return {
    id: server.id,
    name: server.name,
    url: server.url,
    ssh_host: server.ssh_host,
    is_local: server.is_local,
    api_version: probe.online ? probe.version : '',
    health: probe.online ? 'online' : 'offline',
    identity: probe.online ? probe.identity : '',
    last_seen: now.toISOString(),
    last_updated: '',
    update_status: 'idle',
  };
}

/** Offline unless the inventory saw it online; an online one is up to date when it runs the target version. */
export function fleetState(row: LocationRow | undefined, targetVersion: string): FleetState {
  if (row?.health !== 'online') return 'offline';
  return targetVersion !== '' && row.api_version === targetVersion ? 'up-to-date' : 'stale';
}

/** The servers a run updates, this machine first and the rest in saved order: the stale ones, or all when forced. */
export function fleetTargets(
  servers: readonly ServerEntry[],
  states: Readonly<Record<string, FleetState>>,
  force: boolean,
): ServerEntry[] {
  const targets = servers.filter((server) => force || states[server.id] === 'stale');
  return [...targets.filter((server) => server.is_local), ...targets.filter((server) => !server.is_local)];
}

/** "~/." and the installation's slug, or the default folder when the identity is unknown. */
export function appRootOf(identity: Identity | null): string {
  return identity?.slug ? `~/.${identity.slug}` : DEFAULT_APP_ROOT;
}

const plural = (count: number, word: string) => `${count} ${word}${count === 1 ? '' : 's'}`;

export const targetCountText = (count: number): string => `${plural(count, 'location')} to update`;

/** The line under the list once a run has ended. */
export function resultLine(runs: readonly TargetRun[]): { ok: boolean; text: string } {
  const failed = runs.filter((run) => run.status === 'failed').length;
  if (failed === 0) return { ok: true, text: 'All targeted locations updated.' };
  return { ok: false, text: `${plural(failed, 'location')} failed — check SSH access and retry.` };
}

/** The error's text as the row's log; "Failed" when it carries none. */
export function failureLog(error: unknown): string {
  if (typeof error === 'string' && error) return error;
  if (error instanceof Error && error.message) return error.message;
  return 'Failed';
}

function versionAt(document: unknown, part: 'app' | 'api'): string | null {
  if (typeof document !== 'object' || document === null) return null;
  const entry = (document as Record<string, unknown>)[part];
  if (typeof entry !== 'object' || entry === null) return null;
  const version = (entry as Record<string, unknown>).version;
  return typeof version === 'string' && version ? version : null;
}

/** The banner's sentence for the release manifest, or null when nothing newer is published. */
export function releaseNews(latest: unknown, appVersion: string, apiVersion: string): string | null {
  const app = versionAt(latest, 'app');
  const api = versionAt(latest, 'api');
  const sentences = [
    app !== null && app !== appVersion ? `App ${app} available.` : null,
    api !== null && api !== apiVersion ? `API ${api} available.` : null,
  ].filter((sentence) => sentence !== null);
  return sentences.length ? sentences.join(' ') : null;
}

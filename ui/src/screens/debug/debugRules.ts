import type { AppMode, Identity, RenderingName, RenderingReport } from '../../native';

// The debug screen's rules: what the installation looks like, where its logs are, and how results read.

export interface InfoPair {
  label: string;
  value: string;
}

/**
 * The information list; without the mode it is empty, and a missing version, identity or rendering path leaves out
 * its rows.
 */
export function systemInfo(
  mode: AppMode | null,
  version: string | null,
  identity: Identity | null,
  rendering: RenderingReport | null = null,
): InfoPair[] {
  if (!mode) return [];
  const pairs: InfoPair[] = [
    { label: 'Mode', value: mode.mode },
    { label: 'API URL', value: mode.api_url },
    { label: 'SSH Host', value: mode.ssh_host || '(none)' },
    { label: 'Web URL', value: mode.web_url },
  ];
  if (version !== null) pairs.push({ label: 'App Version', value: version });
  if (identity) {
    pairs.push(
      { label: 'Identity Slug', value: identity.slug },
      { label: 'Installed At', value: identity.installed_at },
    );
  }
  if (rendering?.in_use) pairs.push({ label: 'Rendering', value: rendering.in_use.reason });
  return pairs;
}

/** The rendering setting's choices, in the order offered. */
export const RENDERING_CHOICES: readonly { name: RenderingName; label: string }[] = [
  { name: 'auto', label: 'Automatic: the best path for this machine' },
  { name: 'gpu', label: 'GPU compositing and painting' },
  { name: 'cpu-threads', label: 'CPU painting on worker threads' },
  { name: 'cpu', label: 'CPU painting, no compositing' },
];

const valueOf = (pairs: readonly InfoPair[], label: string) => pairs.find((pair) => pair.label === label)?.value;

export interface Target {
  remote: boolean;
  /** The SSH host; empty when unknown. */
  host: string;
  slug: string;
}

export function targetOf(pairs: readonly InfoPair[]): Target {
  const host = valueOf(pairs, 'SSH Host');
  return {
    remote: valueOf(pairs, 'Mode') === 'remote',
    host: host && host !== '(none)' ? host : '',
    slug: valueOf(pairs, 'Identity Slug') || 'vyre',
  };
}

/**
 * Whether a redeploy knows where to go. Inside the shell that is once the connection mode has been read: before it,
 * a press would install on this machine whatever the mode says. Outside the shell nothing can be installed, and a
 * press only reports the bridge's error.
 */
export const redeployTargetKnown = (pairs: readonly InfoPair[], inShell: boolean): boolean =>
  !inShell || valueOf(pairs, 'Mode') !== undefined;

export const appRootOf = (slug: string) => `~/.${slug}`;

/** A failure as text: the error itself when it is text, else its message, else "Failed". */
export function failureText(error: unknown): string {
  if (typeof error === 'string') return error;
  const message = (error as { message?: unknown } | null)?.message;
  return typeof message === 'string' ? message : 'Failed';
}

export const healthPassed = (answer: unknown) => `OK: ${JSON.stringify(answer, null, 2)}`;
export const healthFailed = (error: unknown) => `ERROR: ${failureText(error)}`;
export const deployPassed = (output: string) => `OK:\n${output}`;
export const deployFailed = (error: unknown) => `ERROR:\n${failureText(error)}`;

export const isSuccess = (result: string) => result.startsWith('OK');

export interface LogLocation {
  label: string;
  command: string;
}

export function logLocations({ remote, host, slug }: Target): LogLocation[] {
  if (remote)
    return [{ label: `Remote (${host})`, command: `ssh ${host} "journalctl --user -u ${slug}-api --no-pager -n 50"` }];
  return [
    { label: 'macOS', command: `tail -f ~/Library/Logs/${slug}/api-stderr.log` },
    { label: 'Linux', command: `journalctl --user -u ${slug}-api -f` },
  ];
}

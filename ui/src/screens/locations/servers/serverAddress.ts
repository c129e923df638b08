import { API_PORT } from '../../../shared';
import type { ServerEntry } from '../../../state';

// The connect form's address rules.

export const DEFAULT_PORT = String(API_PORT);

/** Where the remote installer puts the service. */
export const REMOTE_APP_ROOT = '~/.quenlorvyre';

/**
 * Why the typed host cannot name a server, or null when it can. A host is put into an address and handed to
 * ssh, so it may not begin with "-" (ssh would read an option) nor carry characters that change the address.
 */
export function hostProblem(host: string): string | null {
  const trimmed = host.trim();
  if (!trimmed) return 'Type the SSH host or IP.';
  if (trimmed.startsWith('-')) return 'A host cannot begin with "-".';
  if (/[\s/\\?#@%]/.test(trimmed)) return `"${trimmed}" is not a host name or IP address.`;
  return null;
}

/** Why the typed port cannot be used, or null. */
export function portProblem(port: string): string | null {
  const number = Number(port.trim());
  return /^\d+$/.test(port.trim()) && number >= 1 && number <= 65535 ? null : 'The port is a number from 1 to 65535.';
}

const serverUrl = (host: string, port: string): string => `http://${host.trim()}:${port.trim()}`;

/**
 * The new entry of a server that answered: named after its host when no name was typed; one reached through SSH is
 * marked so, its URL naming the service's port on the server.
 */
export function connectedServer(
  name: string,
  host: string,
  port: string,
  throughSsh = false,
): Omit<ServerEntry, 'id' | 'status'> {
  const entry = {
    name: name.trim() || host.trim(),
    url: serverUrl(host, port),
    ssh_host: host.trim(),
    is_local: false,
  };
  return throughSsh ? { ...entry, through_ssh: true } : entry;
}

/** A remote server whose service answers over the network: every one not reached through SSH. */
export const openToTheNetwork = (server: ServerEntry): boolean => !server.is_local && server.through_ssh !== true;

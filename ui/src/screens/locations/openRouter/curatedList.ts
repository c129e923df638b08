import type { ModelEntry } from '../../../state';

// The curated list of free models ("Quenlor Picks") from the download server, and when it replaces the chain.

export const CURATED_REFRESH_MS = 3_600_000;

export interface CuratedList {
  hash: string;
  updated: string;
  recommended: { id: string; name: string }[];
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null;
}

/** The document when it has the fields the tab needs, else null (counted as no answer). */
export function curatedListOf(answer: unknown): CuratedList | null {
  if (!isRecord(answer) || typeof answer.hash !== 'string' || !Array.isArray(answer.recommended)) return null;
  const recommended = answer.recommended.filter(
    (entry): entry is { id: string; name: string } =>
      isRecord(entry) && typeof entry.id === 'string' && typeof entry.name === 'string',
  );
  return { hash: answer.hash, updated: typeof answer.updated === 'string' ? answer.updated : '', recommended };
}

/**
 * What an arrived list changes: the chain and the hash when the list is new to this store or the user forced a
 * refresh; nothing (null) when the list was applied before, so a reordered or partly disabled chain stays.
 */
export function curatedChange(
  list: CuratedList,
  storedHash: string,
  force: boolean,
): { models: ModelEntry[]; curatedHash: string } | null {
  if (!force && list.hash === storedHash) return null;
  return {
    models: list.recommended.map(({ id, name }, index) => ({ id, name, priority: index + 1, enabled: true })),
    curatedHash: list.hash,
  };
}

/** Time left until the next hourly refresh, "59m 05s", never below zero. */
export function nextRefreshText(lastFetch: number, now: number): string {
  const left = Math.max(0, lastFetch + CURATED_REFRESH_MS - now);
  const minutes = Math.floor(left / 60_000);
  const seconds = Math.floor((left % 60_000) / 1000);
  return `${minutes}m ${String(seconds).padStart(2, '0')}s`;
}

import { matchSorter, rankings } from 'match-sorter';

/** One thing the palette can do: go to a screen, select a session or handoff, or act. */
export interface PaletteEntry {
  /** Stable across openings, for the recently-used list. */
  id: string;
  title: string;
  /** Searched too, and shown faint beside the title: project and service, a screen's path. */
  detail: string;
  kind: 'screen' | 'session' | 'handoff' | 'action';
}

/**
 * The entries matching `query`, best first: an exact match before a prefix, a prefix before a match inside a word
 * and those before letters found in order; recently used entries first among equals. With no query, recently used
 * entries lead and the rest keep their order.
 */
export function rankEntries<T extends PaletteEntry>(entries: readonly T[], query: string, recent: readonly string[]): T[] {
  const recency = (id: string) => {
    const at = recent.indexOf(id);
    return at < 0 ? recent.length : at;
  };
  const trimmed = query.trim();
  if (!trimmed) {
    return [...entries].sort((a, b) => recency(a.id) - recency(b.id));
  }
  return matchSorter([...entries], trimmed, {
    keys: ['title', { key: 'detail', threshold: rankings.CONTAINS }],
    threshold: rankings.MATCHES,
    baseSort: (a, b) => recency(a.item.id) - recency(b.item.id) || a.index - b.index,
  });
}

/** The recently used list after using `id`: it moves to the front; the list keeps `limit` entries. */
export function usedRecently(recent: readonly string[], id: string, limit = 20): string[] {
  return [id, ...recent.filter((other) => other !== id)].slice(0, limit);
}

import fuzzysort from 'fuzzysort';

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
 * The entries matching `query`, best first: an exact match before one at the start of a word, those before a match
 * inside a word and letters found in order last (fuzzysort's scores); recently used entries first among equals.
 * With no query, recently used entries lead and the rest keep their order.
 */
export function rankEntries<T extends PaletteEntry>(entries: readonly T[], query: string, recent: readonly string[]): T[] {
  const recentAt = new Map(recent.map((id, at) => [id, at]));
  const recency = (id: string) => recentAt.get(id) ?? recent.length;
  const trimmed = query.trim();
  if (!trimmed) {
    // One pass rather than a sort: the palette opens on this list, thousands of entries long.
    const used: T[] = [];
    const rest: T[] = [];
    for (const entry of entries) (recentAt.has(entry.id) ? used : rest).push(entry);
    return [...used.sort((a, b) => recency(a.id) - recency(b.id)), ...rest];
  }
  const order = new Map(entries.map((entry, index) => [entry, index]));
  const found = fuzzysort.go(trimmed, entries, { keys: ['title', 'detail'], limit: 0 });
  return [...found]
    .sort(
      (a, b) =>
        b.score - a.score ||
        recency(a.obj.id) - recency(b.obj.id) ||
        (order.get(a.obj) ?? 0) - (order.get(b.obj) ?? 0),
    )
    .map((result) => result.obj);
}

/** The recently used list after using `id`: it moves to the front; the list keeps `limit` entries. */
export function usedRecently(recent: readonly string[], id: string, limit = 20): string[] {
  return [id, ...recent.filter((other) => other !== id)].slice(0, limit);
}

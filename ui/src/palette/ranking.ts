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

// Each entry's place in its list, kept per list: the palette ranks the same list again at every keystroke.
const places = new WeakMap<readonly PaletteEntry[], Map<PaletteEntry, number>>();
function placesIn(entries: readonly PaletteEntry[]): Map<PaletteEntry, number> {
  let found = places.get(entries);
  if (!found) {
    found = new Map(entries.map((entry, index) => [entry, index]));
    places.set(entries, found);
  }
  return found;
}

/**
 * The first `limit` entries matching `query`, best first: an exact match before one at the start of a word, those
 * before a match inside a word and letters found in order last (fuzzysort's scores); recently used entries first
 * among equals. With no query, recently used entries lead and the rest keep their order.
 */
export function rankEntries<T extends PaletteEntry>(
  entries: readonly T[],
  query: string,
  recent: readonly string[],
  limit = Infinity,
): T[] {
  const recentAt = new Map(recent.map((id, at) => [id, at]));
  const recency = (id: string) => recentAt.get(id) ?? recent.length;
  const trimmed = query.trim();
  if (!trimmed) {
    // No sort: the palette opens on this list, and it is thousands of entries long.
    const used = recent.length ? entries.filter((entry) => recentAt.has(entry.id)).sort((a, b) => recency(a.id) - recency(b.id)) : [];
    const shown = used.slice(0, limit);
    for (const entry of entries) {
      if (shown.length >= limit) break;
      if (!recentAt.has(entry.id)) shown.push(entry);
    }
    return shown;
  }
  const order = placesIn(entries);
  const found = fuzzysort.go(trimmed, entries, { keys: ['title', 'detail'], limit: 0 });
  return [...found]
    .sort(
      (a, b) =>
        b.score - a.score ||
        recency(a.obj.id) - recency(b.obj.id) ||
        (order.get(a.obj) ?? 0) - (order.get(b.obj) ?? 0),
    )
    .slice(0, limit)
    .map((result) => result.obj);
}

/** The recently used list after using `id`: it moves to the front; the list keeps `limit` entries. */
export function usedRecently(recent: readonly string[], id: string, limit = 20): string[] {
  return [id, ...recent.filter((other) => other !== id)].slice(0, limit);
}

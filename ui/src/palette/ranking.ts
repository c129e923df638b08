import fuzzysort, { type KeysResults, type SnapshotKeys } from 'fuzzysort';

/** One thing the palette can do: go to a screen, select a session or handoff, or act. */
export interface PaletteEntry {
  /** Stable across openings, for the recently-used list. */
  id: string;
  title: string;
  /** Searched too, and shown faint beside the title: project and service, a screen's path. */
  detail: string;
  kind: 'screen' | 'session' | 'handoff' | 'action';
}

// What the palette searches, kept per list of entries: it ranks the same list again at every keystroke, and a
// fuzzysort snapshot of the titles and details makes each search several times faster than searching the list.
interface Searchable {
  targets: SnapshotKeys<PaletteEntry>;
  /** Each entry's place in the list, the last tie-break. */
  places: Map<PaletteEntry, number>;
}
const searchables = new WeakMap<readonly PaletteEntry[], Searchable>();
function searchable(entries: readonly PaletteEntry[]): Searchable {
  let found = searchables.get(entries);
  if (!found) {
    found = {
      targets: fuzzysort.snapshot(entries, { keys: ['title', 'detail'] }),
      places: new Map(entries.map((entry, index) => [entry, index])),
    };
    searchables.set(entries, found);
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
  const { targets, places: order } = searchable(entries);
  // The snapshot was taken of these very entries, so every result's object is one of them.
  const found = fuzzysort.go(trimmed, targets, { limit: 0 }) as unknown as KeysResults<T>;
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

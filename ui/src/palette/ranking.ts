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

// What the palette searches, kept per list of entries. The thousands of session and handoff entries come in lists
// that keep their identity while the service's answers stay the same, so a fuzzysort snapshot of their titles and
// details (several times faster to search than the list, but slow to take) is taken once per answer, not per
// opening or keystroke.
interface Searchable {
  targets: SnapshotKeys<PaletteEntry>;
  /** Each entry's place in its list. */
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

/** Takes the search snapshots of these lists ahead of the first keystroke. */
export function prepareSearch(lists: readonly (readonly PaletteEntry[])[]): void {
  for (const list of lists) searchable(list);
}

/** `rankEntryLists` over one list. */
export function rankEntries<T extends PaletteEntry>(entries: readonly T[], query: string, recent: readonly string[], limit = Infinity): T[] {
  return rankEntryLists([entries], query, recent, limit);
}

/**
 * The first `limit` entries of the lists, taken as one list in their order, that match `query`, best first: an
 * exact match before one at the start of a word, those before a match inside a word and letters found in order last
 * (fuzzysort's scores); recently used entries first among equals, then the lists' order. With no query, recently
 * used entries lead and the rest keep their order.
 */
export function rankEntryLists<T extends PaletteEntry>(
  lists: readonly (readonly T[])[],
  query: string,
  recent: readonly string[],
  limit = Infinity,
): T[] {
  const recentAt = new Map(recent.map((id, at) => [id, at]));
  const recency = (id: string) => recentAt.get(id) ?? recent.length;
  const trimmed = query.trim();
  if (!trimmed) {
    // No sort: the palette opens on this list, and it is thousands of entries long.
    const used = recent.length
      ? lists.flatMap((list) => list.filter((entry) => recentAt.has(entry.id))).sort((a, b) => recency(a.id) - recency(b.id))
      : [];
    const shown = used.slice(0, limit);
    for (const list of lists) {
      for (const entry of list) {
        if (shown.length >= limit) return shown;
        if (!recentAt.has(entry.id)) shown.push(entry);
      }
    }
    return shown;
  }
  const ranked: { entry: T; score: number; place: number }[] = [];
  let offset = 0;
  for (const list of lists) {
    const { targets, places } = searchable(list);
    // The snapshot was taken of these very entries, so every result's object is one of them.
    for (const result of fuzzysort.go(trimmed, targets, { limit: 0 }) as unknown as KeysResults<T>) {
      ranked.push({ entry: result.obj, score: result.score, place: offset + (places.get(result.obj) ?? 0) });
    }
    offset += list.length;
  }
  return ranked
    .sort((a, b) => b.score - a.score || recency(a.entry.id) - recency(b.entry.id) || a.place - b.place)
    .slice(0, limit)
    .map((found) => found.entry);
}

/** The recently used list after using `id`: it moves to the front; the list keeps `limit` entries. */
export function usedRecently(recent: readonly string[], id: string, limit = 20): string[] {
  return [id, ...recent.filter((other) => other !== id)].slice(0, limit);
}

import fuzzysort, { type KeysResults, type SnapshotKeys } from 'fuzzysort';
import { keptFor } from '../api';
import type { PaletteEntry } from '../shared/actions';
export type { PaletteEntry } from '../shared/actions';

// What the palette searches, kept per list of entries. The thousands of session and handoff entries come in lists
// that keep their identity while the service's answers stay the same, so a fuzzysort snapshot of their titles and
// details (several times faster to search than the list, but slow to take) is taken once per answer, not per
// opening or keystroke.
interface Searchable {
  targets: SnapshotKeys<PaletteEntry>;
  /** Each entry's place in its list. */
  places: Map<PaletteEntry, number>;
}

// fuzzysort passes every non-ASCII character of a text through Unicode normalisation each time it scans it, and it
// scans each of the thousands of details again at the first query longer than three letters: the middle dot that
// separates a detail's parts is left out of what is searched, so that the details stay plain ASCII. An entry's
// keywords are searched with its detail.
const searchedDetail = (entry: PaletteEntry) => {
  const detail = entry.detail.replaceAll('·', ' ');
  return entry.keywords ? `${detail} ${entry.keywords}` : detail;
};
const SEARCHED = { keys: ['title', searchedDetail] };
const searchable = keptFor((entries: readonly PaletteEntry[]): Searchable => ({
  targets: fuzzysort.snapshot(entries, SEARCHED),
  places: new Map(entries.map((entry, index) => [entry, index])),
}));

/** Takes the search snapshots of these lists ahead of the first keystroke. */
export function prepareSearch(lists: readonly (readonly PaletteEntry[])[]): void {
  for (const list of lists) searchable(list);
}

// fuzzysort takes its threshold as a score of the kind it reports and turns it back into its own measure, which can
// move it by a rounding error: set a hair lower, it keeps every match that scores as well as the threshold's.
const TIES = 1 - 1e-9;

/** `rankEntryLists` over one list. */
export function rankEntries<T extends PaletteEntry>(
  entries: readonly T[],
  query: string,
  recent: readonly string[],
  limit = Infinity,
): T[] {
  return rankEntryLists([entries], query, recent, limit);
}

/**
 * The first `limit` entries of the lists, taken as one list in their order, that match `query`, best first: an
 * exact match before one at the start of a word, those before a match inside a word and letters found in order last
 * (fuzzysort's scores); recently used entries first among equals, then the lists' order. With no query, recently
 * used entries lead and the rest keep their order.
 *
 * Each list is searched for its best `limit` matches first, so that a first letter matching thousands of entries
 * equally well costs no more than the entries shown.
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
      ? lists
          .flatMap((list) => list.filter((entry) => recentAt.has(entry.id)))
          .sort((a, b) => recency(a.id) - recency(b.id))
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
  if (limit <= 0) return [];
  // fuzzysort takes a limit of 0 for no limit.
  const bound = Number.isFinite(limit) ? limit : 0;
  const ranked: { entry: T; score: number; recency: number; place: number }[] = [];
  let offset = 0;
  for (const list of lists) {
    const { targets, places } = searchable(list);
    const add = (results: KeysResults<T>) => {
      for (const result of results) {
        ranked.push({
          entry: result.obj,
          score: result.score,
          recency: recency(result.obj.id),
          place: offset + (places.get(result.obj) ?? 0),
        });
      }
    };
    // The snapshot was taken of these very entries, so every result's object is one of them.
    let found = fuzzysort.go(trimmed, targets, { limit: bound }) as unknown as KeysResults<T>;
    // The bounded search keeps the earliest of equal matches, but a better match found after it was full takes the
    // place of any one of the weakest: then only the search of everything that scores as well as the weakest kept
    // tells which of those come first. What scores below it cannot be shown.
    const weakest = found[found.length - 1]?.score;
    if (found.total > found.length && weakest !== undefined && found[0]?.score !== weakest) {
      found = fuzzysort.go(trimmed, targets, { limit: 0, threshold: weakest * TIES }) as unknown as KeysResults<T>;
    }
    add(found);
    // A recently used entry matching as well as the last one kept leads it, so it is looked for even when the
    // bounded search left it out.
    if (bound && recent.length && found.total > found.length) {
      const kept = new Set(found.map((result) => result.obj));
      const used = list.filter((entry) => recentAt.has(entry.id) && !kept.has(entry));
      if (used.length) add(fuzzysort.go(trimmed, used, { ...SEARCHED, limit: 0 }));
    }
    offset += list.length;
  }
  return ranked
    .sort((a, b) => b.score - a.score || a.recency - b.recency || a.place - b.place)
    .slice(0, limit)
    .map((found) => found.entry);
}

/** The recently used list after using `id`: it moves to the front; the list keeps `limit` entries. */
export function usedRecently(recent: readonly string[], id: string, limit = 20): string[] {
  return [id, ...recent.filter((other) => other !== id)].slice(0, limit);
}

import { rankEntryLists, type PaletteEntry } from './ranking';

// The first queries typed after the page loads would run the search library's code cold: in Chromium its first
// letter took 40 ms and its fourth 60 ms, against 5–10 ms once compiled. The warm-up runs every kind of query (one
// letter, two, three, longer ones, one with a space, typed forward and taken back) a few times over made-up entries
// shaped like the real ones, a query per idle moment, so that code is compiled before the first keystroke. The real
// lists are not touched.

const madeUpEntries = (): PaletteEntry[] =>
  Array.from({ length: 400 }, (_, n) => ({
    id: `warm-up-${n}`,
    title: `warm-up-task-${String(n).padStart(4, '0')}`,
    detail: `project-${n % 7}  service-${n % 3}`,
    kind: 'handoff',
  }));
const QUERIES = [
  'w',
  'wa',
  'war',
  'warm',
  'warm-',
  'warm-up-t',
  'warm-',
  'p',
  'pr',
  'pro',
  'proj',
  'project-3',
  'wut 02',
  'serv',
];
const SHOWN = 50;
const ROUNDS = 3;

let started = false;

/** Starts the warm-up, once for the page: each query runs in a task given to `later`; then it is all let go. */
export function warmUpSearch(later: (run: () => void) => void): void {
  if (started) return;
  started = true;
  const madeUp = madeUpEntries();
  let step = 0;
  const next = () => {
    rankEntryLists([madeUp], QUERIES[step % QUERIES.length] ?? '', [], SHOWN);
    if (++step < QUERIES.length * ROUNDS) later(next);
  };
  later(next);
}

// The palette's ranking with the largest lists the command centre is built for: 5,000 handoffs and 500 sessions
// (plus the screens and actions). Prints the time to build the entries and, for each keystroke of a typed query,
// the time to rank them (median and worst of several rounds).
//
//   npx vite-node e2e/bench/paletteBench.ts [--rounds 7]

import type { QueueItem, Session } from '../../src/api/types';
import { paletteEntryLists } from '../../src/palette/paletteEntries';
import { rankEntryLists } from '../../src/palette/ranking';
import { reportFigure } from './figures';

const PHASES = ['queued', 'blocked', 'running', 'done', 'failed'] as const;
const queue: QueueItem[] = Array.from({ length: 5000 }, (_, n) => ({
  id: `load-${n}`,
  slug: `load-task-${String(n).padStart(5, '0')}`,
  project: `load-${n % 40}`,
  service: `svc-${n % 5}`,
  phase: PHASES[n % PHASES.length] ?? 'queued',
}));
const active: Session[] = Array.from({ length: 500 }, (_, n) => ({
  session_id: `session-${n}`,
  status: 'running',
  project: `load-${n % 40}`,
  service: `svc-${n % 5}`,
  model: 'claude',
  handoff_slugs: [`load-task-${String(n).padStart(5, '0')}`],
  started_at: '2026-12-16T10:00:00Z',
  tmux_session: `vyre-${n}`,
  tmux_window: 0,
}));

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? 0;
const roundsAt = process.argv.indexOf('--rounds');
const ROUNDS = roundsAt >= 0 ? Math.max(1, Number(process.argv[roundsAt + 1]) || 1) : 7;
const QUERY = 'load-task-0123';

const build: number[] = [];
const perKey: number[][] = Array.from({ length: QUERY.length }, () => []);
for (let round = 0; round < ROUNDS; round++) {
  let started = performance.now();
  const entries = paletteEntryLists({
    sessions: { active, recent: [] },
    queue,
    selectedSession: active[0] ?? null,
    theme: 'dark',
    orchestratorEnabled: null,
  });
  build.push(performance.now() - started);
  for (let typed = 1; typed <= QUERY.length; typed++) {
    started = performance.now();
    rankEntryLists(entries, QUERY.slice(0, typed), [], 50);
    perKey[typed - 1]?.push(performance.now() - started);
  }
}
const keystrokes = perKey.map((times) => median(times));
console.log(
  JSON.stringify(
    {
      entries: 5000 + 500,
      build_entries_ms_median: Number(median(build).toFixed(2)),
      rank_per_keystroke_ms_median: Number(median(keystrokes).toFixed(2)),
      rank_per_keystroke_ms_worst: Number(Math.max(...perKey.flat()).toFixed(2)),
    },
    null,
    2,
  ),
);
reportFigure({ name: 'palette: ranking 5,500 entries, per keystroke, median', ours: median(keystrokes), unit: 'ms' });
reportFigure({ name: 'palette: ranking, worst keystroke', ours: Math.max(...perKey.flat()), unit: 'ms' });

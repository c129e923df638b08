// Command centre under load, in Chromium: the API stand-in seeded with 500 live sessions and 5,000 handoffs in
// 40 projects. Reports the longest frame while the screen opens, filters and scrolls; what an unchanged poll
// costs while idle (DOM mutations, main-thread time as a share of one core); and the page's JavaScript heap while
// one session's pane is flooded with updates.
//
//   npx vite-node e2e/bench/commandBench.ts [--idle-seconds 30] [--flood-seconds 300] [--flood-rate 50]

import type { CDPSession, Page } from 'playwright-core';
import { seedStorage, SIGNED_IN, startInterfaceUnderTest } from '../interfaceUnderTest';
import { reportFigure } from './figures';

function option(name: string, fallback: number): number {
  const at = process.argv.indexOf(`--${name}`);
  const value = at >= 0 ? Number(process.argv[at + 1]) : fallback;
  return Number.isFinite(value) && value > 0 ? value : fallback;
}

const IDLE_SECONDS = option('idle-seconds', 30);
const FLOOD_SECONDS = option('flood-seconds', 300);
const FLOOD_RATE = option('flood-rate', 50);

// Installed before the interface loads: the gap between animation frames, per named phase, and DOM mutations.
// Frames are watched only while a phase is named, so the watching itself costs nothing while the page idles.
const FRAME_MONITOR = () => {
  const bench = {
    phase: '',
    longest: {} as Record<string, number>,
    frames: {} as Record<string, number>,
    mutations: 0,
    watch: () => {},
  };
  (window as unknown as { __bench: typeof bench }).__bench = bench;
  let watching = false;
  let last = 0;
  const tick = (now: number) => {
    if (!bench.phase) {
      watching = false;
      return;
    }
    const gap = now - last;
    last = now;
    bench.longest[bench.phase] = Math.max(bench.longest[bench.phase] ?? 0, gap);
    bench.frames[bench.phase] = (bench.frames[bench.phase] ?? 0) + 1;
    requestAnimationFrame(tick);
  };
  bench.watch = () => {
    if (watching) return;
    watching = true;
    requestAnimationFrame((now) => {
      last = now;
      requestAnimationFrame(tick);
    });
  };
  new MutationObserver((records) => {
    bench.mutations += records.length;
  }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
};

type Bench = {
  phase: string;
  longest: Record<string, number>;
  frames: Record<string, number>;
  mutations: number;
  watch: () => void;
};
const readBench = (page: Page) =>
  page.evaluate(() => {
    const { longest, frames, mutations } = (window as unknown as { __bench: Bench }).__bench;
    return { longest, frames, mutations };
  });
const setPhase = (page: Page, phase: string) =>
  page.evaluate((name) => {
    const bench = (window as unknown as { __bench: Bench }).__bench;
    bench.phase = name;
    if (name) bench.watch();
  }, phase);

async function metric(cdp: CDPSession, name: string): Promise<number> {
  const { metrics } = (await cdp.send('Performance.getMetrics')) as { metrics: { name: string; value: number }[] };
  return metrics.find((entry) => entry.name === name)?.value ?? 0;
}

const pause = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

// The benchmark finds what it waits for and clicks with plain selectors: Playwright's text and role searches walk
// the whole page in script, tasks of their own that the frame monitor would count against the screen.
const rowWithSlug = (page: Page, slug: string) => page.locator('.pipeline-item__slug', { hasText: new RegExp(`^${slug}$`) }).first();
const phaseTab = (page: Page, label: string) => page.locator('.pipeline-tab', { hasText: new RegExp(`^${label}$`) });

/** Waits for the next two frames, so a frame being watched has ended before the phase changes. */
const nextFrames = (page: Page) =>
  page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

async function main() {
  const under = await startInterfaceUnderTest('benchcmd');
  try {
    const api = (method: string, path: string, body?: object) =>
      fetch(under.api.url + path, { method, body: body ? JSON.stringify(body) : undefined }).then((answer) => answer.json());
    await api('POST', '/__standin/seed', { sessions: 500, queue: 5000, live_share: 1.0, projects: 40 });

    const page = await under.freshPage();
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    await seedStorage(page, { 'vyre-auth': { ...SIGNED_IN, setupComplete: true }, 'vyre-ui': { centerView: 'chat' } });
    await page.addInitScript(FRAME_MONITOR);

    const opened = Date.now();
    await page.goto(`${under.site.url}/command`);
    await setPhase(page, 'open');
    await rowWithSlug(page, 'load-task-00000').waitFor({ timeout: 60000 });
    const openMs = Date.now() - opened;

    await setPhase(page, 'filter');
    const search = page.getByPlaceholder('grep handoffs…');
    await search.click();
    await page.keyboard.type('load-task-01', { delay: 60 });
    for (const tab of ['Blocked', 'Running', 'Done', 'All']) {
      await phaseTab(page, tab).click();
      await pause(150);
    }
    await search.fill('');
    await pause(300);

    await setPhase(page, 'scroll');
    const box = await rowWithSlug(page, 'load-task-00000').boundingBox();
    if (box) await page.mouse.move(box.x + 20, box.y + 20);
    for (let step = 0; step < 80; step++) {
      await page.mouse.wheel(0, 240);
      await pause(30);
    }
    await pause(300);

    await setPhase(page, '');
    const beforeIdle = await readBench(page);
    const busyBefore = await metric(cdp, 'TaskDuration');
    await pause(IDLE_SECONDS * 1000);
    const busyAfter = await metric(cdp, 'TaskDuration');
    const afterIdle = await readBench(page);

    // One session whose pane prints FLOOD_RATE lines a second, followed through its stream.
    await api('POST', '/__standin/faults', { path: '/api/ttyd/start/*', status: 503 });
    const flood = (await api('POST', '/__standin/flood', { rate: FLOOD_RATE, seconds: FLOOD_SECONDS + 30 })) as { session_id: string };
    await page.evaluate((id) => {
      const raw = localStorage.getItem('vyre-ui');
      const stored = raw ? (JSON.parse(raw) as { state: Record<string, unknown>; version: number }) : { state: {}, version: 0 };
      stored.state.selectedSession = id;
      stored.state.centerView = 'handoff';
      localStorage.setItem('vyre-ui', JSON.stringify(stored));
    }, flood.session_id);
    await page.reload();
    await page.locator('pre.cc-terminal-text').waitFor({ timeout: 60000 });
    // The reload's own loading is over before the flood is watched.
    await pause(5000);
    const heap: number[] = [];
    for (let elapsed = 0; elapsed <= FLOOD_SECONDS; elapsed += 10) {
      // The forced collection stops the page for a moment of its own, so frames are not watched across it.
      await setPhase(page, '');
      await nextFrames(page);
      await cdp.send('HeapProfiler.collectGarbage');
      heap.push((await metric(cdp, 'JSHeapUsedSize')) / (1024 * 1024));
      await setPhase(page, 'flood');
      if (elapsed < FLOOD_SECONDS) await pause(10000);
    }
    await setPhase(page, '');
    const end = await readBench(page);

    const afterFirstMinute = heap.slice(6);
    const report = {
      seeded: { live_sessions: 500, handoffs: 5000, projects: 40 },
      open_ms: openMs,
      longest_frame_ms: {
        open: afterIdle.longest.open,
        filter: afterIdle.longest.filter,
        scroll: afterIdle.longest.scroll,
        flood: end.longest.flood,
      },
      idle: {
        seconds: IDLE_SECONDS,
        dom_mutations: afterIdle.mutations - beforeIdle.mutations,
        main_thread_share_of_a_core: (busyAfter - busyBefore) / IDLE_SECONDS,
      },
      flood: {
        rate_per_second: FLOOD_RATE,
        seconds: FLOOD_SECONDS,
        js_heap_mb_every_10s: heap.map((mb) => Math.round(mb * 10) / 10),
        growth_after_first_minute_mb: afterFirstMinute.length ? Math.max(...afterFirstMinute) - Math.min(...afterFirstMinute) : 0,
      },
    };
    console.log(JSON.stringify(report, null, 2));
    reportFigure({ name: 'command centre (Chromium): open with 5,000 handoffs', ours: openMs, unit: 'ms' });
    for (const phase of ['open', 'filter', 'scroll', 'flood'] as const) {
      reportFigure({ name: `command centre (Chromium): longest frame, ${phase}`, ours: report.longest_frame_ms[phase], unit: 'ms' });
    }
    reportFigure({ name: 'command centre (Chromium): main thread while idle', ours: report.idle.main_thread_share_of_a_core, unit: 'share of a core' });
    reportFigure({ name: 'command centre (Chromium): heap growth under a flooded pane', ours: report.flood.growth_after_first_minute_mb, unit: 'MB' });
  } finally {
    await under.stop();
  }
}

void main();

// Command centre under load, in Chromium: the API stand-in seeded with 500 live sessions and 5,000 handoffs in
// 40 projects. Reports the longest frame while the screen opens, filters, scrolls and is come back to from another
// screen; what an unchanged poll costs while idle (DOM mutations, main-thread time as a share of one core); and the
// page's JavaScript heap while one session's pane is flooded with updates. Then the command palette over it: from
// the key press to its painted list, when it opens and for each key of a query.
//
//   npx vite-node e2e/bench/commandBench.ts [--idle-seconds 30] [--flood-seconds 300] [--flood-rate 50] [--scale 2]
//
// --scale draws the page at that device scale factor, as on a HiDPI screen.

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
const SCALE = option('scale', 1);
const PALETTE_ROUNDS = 5;
const RETURNS = 3;
const PALETTE_QUERY = 'load-task-0123';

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
  // The opening is watched from the page's first frame, so that what the interface does before its load event
  // counts too.
  bench.phase = 'open';
  bench.watch();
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
const rowWithSlug = (page: Page, slug: string) =>
  page.locator('.pipeline-item__slug', { hasText: new RegExp(`^${slug}$`) }).first();
const phaseTab = (page: Page, label: string) => page.locator('.pipeline-tab', { hasText: new RegExp(`^${label}$`) });

// Installed before a key press: the time from the press (the event's own time stamp) until the frame that shows its
// outcome has been painted, taken in the task after that frame's animation callbacks so that the frame's layout and
// paint are inside it; and the page's own work for it, from the press until the outcome is laid out (its layout
// forced at once), which leaves out the wait for the display's next frame. The outcome of opening is the palette's
// list in the page; that of a key typed into the palette is its input event, which the page has handled (and ranked
// and drawn for) before the event reaches the window. A press with no outcome within a few seconds gives no time.
interface KeyTimes {
  painted: number | null;
  work: number | null;
}
const WATCH_PAINT_AFTER_KEY = (outcome: 'list' | 'input') => {
  (window as unknown as { __paintAfterKey: Promise<KeyTimes> }).__paintAfterKey = new Promise((resolve) => {
    let pressed = 0;
    window.addEventListener('keydown', (event) => (pressed = event.timeStamp), { capture: true, once: true });
    const painted = () => {
      document.querySelector('[role=listbox][aria-label=Results]')?.getBoundingClientRect();
      const work = performance.now() - pressed;
      requestAnimationFrame(() => {
        const after = new MessageChannel();
        after.port1.onmessage = () => resolve({ painted: performance.now() - pressed, work });
        after.port2.postMessage(null);
      });
    };
    setTimeout(() => resolve({ painted: null, work: null }), 5000);
    if (outcome === 'input') {
      window.addEventListener('input', painted, { once: true });
      return;
    }
    const observer = new MutationObserver(() => {
      if (!document.querySelector('[role=listbox][aria-label=Results] [role=option]')) return;
      observer.disconnect();
      painted();
    });
    observer.observe(document.body, { childList: true, subtree: true });
  });
};

/** Presses `key` and gives the milliseconds until its outcome was painted, and the page's work for it. */
async function paintAfterKey(page: Page, key: string, outcome: 'list' | 'input'): Promise<KeyTimes> {
  await page.evaluate(WATCH_PAINT_AFTER_KEY, outcome);
  await page.keyboard.press(key);
  return page.evaluate(() => (window as unknown as { __paintAfterKey: Promise<KeyTimes> }).__paintAfterKey);
}

// A missing time (a press whose outcome never came) makes the figure missing too.
const known = (values: (number | null)[]): number[] | null =>
  values.includes(null) ? null : [...(values as number[])];
const median = (values: (number | null)[]) =>
  known(values)?.sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? null;
const worst = (values: (number | null)[]) => (known(values) ? Math.max(...(values as number[])) : null);
const tenths = (ms: number | null) => (ms === null ? null : Math.round(ms * 10) / 10);

/** Waits for the next two frames, so a frame being watched has ended before the phase changes. */
const nextFrames = (page: Page) =>
  page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

async function main() {
  const under = await startInterfaceUnderTest('benchcmd');
  try {
    const api = (method: string, path: string, body?: object) =>
      fetch(under.api.url + path, { method, body: body ? JSON.stringify(body) : undefined }).then((answer) =>
        answer.json(),
      );
    await api('POST', '/__standin/seed', { sessions: 500, queue: 5000, live_share: 1.0, projects: 40 });

    const page = await under.freshPage();
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    if (SCALE !== 1) {
      await cdp.send('Emulation.setDeviceMetricsOverride', {
        width: 1400,
        height: 900,
        deviceScaleFactor: SCALE,
        mobile: false,
      });
    }
    // The inbox's first alert starts the browser's media framework, a cost of the sound and not of this screen:
    // the bench leaves the sound off.
    await seedStorage(page, {
      'vyre-auth': { ...SIGNED_IN, setupComplete: true },
      'vyre-ui': { centerView: 'chat', notifSound: false },
    });
    await page.addInitScript(FRAME_MONITOR);

    const opened = Date.now();
    await page.goto(`${under.site.url}/command`);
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

    // Going to another screen and back: the screen is drawn again over lists already polled, as when a person moves
    // around the program. The opening above is the page's cold start, with all of the interface's code evaluated
    // first.
    for (let round = 0; round < RETURNS; round++) {
      await setPhase(page, '');
      await page.locator('nav[aria-label=Main] a[href="/activity"]').click();
      await page.waitForURL('**/activity');
      await pause(1000);
      await setPhase(page, 'return');
      await page.locator('nav[aria-label=Main] a[href="/command"]').click();
      await rowWithSlug(page, 'load-task-00000').waitFor({ timeout: 60000 });
      await pause(1000);
    }

    // The palette over the loaded screen: opened a few times (the first opening is the one with nothing warmed up),
    // and a query typed into it key by key.
    await setPhase(page, '');
    const paletteOpenings: KeyTimes[] = [];
    const paletteKeys: KeyTimes[] = [];
    for (let round = 0; round < PALETTE_ROUNDS; round++) {
      paletteOpenings.push(await paintAfterKey(page, 'Control+k', 'list'));
      if (round === 0) {
        for (const key of PALETTE_QUERY) paletteKeys.push(await paintAfterKey(page, key, 'input'));
      }
      await page.keyboard.press('Escape');
      await page.locator('[role=listbox][aria-label=Results]').waitFor({ state: 'detached' });
      await pause(300);
    }

    const beforeIdle = await readBench(page);
    const busyBefore = await metric(cdp, 'TaskDuration');
    await pause(IDLE_SECONDS * 1000);
    const busyAfter = await metric(cdp, 'TaskDuration');
    const afterIdle = await readBench(page);

    // One session whose pane prints FLOOD_RATE lines a second, followed through its stream.
    await api('POST', '/__standin/faults', { path: '/api/ttyd/start/*', status: 503 });
    const flood = (await api('POST', '/__standin/flood', { rate: FLOOD_RATE, seconds: FLOOD_SECONDS + 30 })) as {
      session_id: string;
    };
    await page.evaluate((id) => {
      const raw = localStorage.getItem('vyre-ui');
      const stored = raw
        ? (JSON.parse(raw) as { state: Record<string, unknown>; version: number })
        : { state: {}, version: 0 };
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
        return: afterIdle.longest.return,
        flood: end.longest.flood,
      },
      palette: {
        open_ms_each: paletteOpenings.map(({ painted }) => tenths(painted)),
        open_work_ms_each: paletteOpenings.map(({ work }) => tenths(work)),
        keystroke_ms_each: paletteKeys.map(({ painted }) => tenths(painted)),
        keystroke_work_ms_each: paletteKeys.map(({ work }) => tenths(work)),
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
        growth_after_first_minute_mb: afterFirstMinute.length
          ? Math.max(...afterFirstMinute) - Math.min(...afterFirstMinute)
          : 0,
      },
    };
    console.log(JSON.stringify(report, null, 2));
    reportFigure({ name: 'command centre (Chromium): open with 5,000 handoffs', ours: openMs, unit: 'ms' });
    for (const phase of ['open', 'filter', 'scroll', 'return', 'flood'] as const) {
      reportFigure({
        name: `command centre (Chromium): longest frame, ${phase}`,
        ours: report.longest_frame_ms[phase],
        unit: 'ms',
      });
    }
    const painted = (times: KeyTimes[]) => times.map((time) => time.painted);
    const work = (times: KeyTimes[]) => times.map((time) => time.work);
    reportFigure({
      name: 'palette (Chromium): first opening, key press to painted list',
      ours: paletteOpenings[0]?.painted ?? null,
      unit: 'ms',
      goal: '<= 50',
    });
    reportFigure({
      name: 'palette (Chromium): later openings, median',
      ours: median(painted(paletteOpenings.slice(1))),
      unit: 'ms',
      goal: '<= 50',
    });
    reportFigure({
      name: 'palette (Chromium): keystroke to painted list, worst',
      ours: worst(painted(paletteKeys)),
      unit: 'ms',
    });
    reportFigure({
      name: 'palette (Chromium): keystroke to laid-out list, worst',
      ours: worst(work(paletteKeys)),
      unit: 'ms',
      goal: '<= 16',
    });
    reportFigure({
      name: 'command centre (Chromium): main thread while idle',
      ours: report.idle.main_thread_share_of_a_core,
      unit: 'share of a core',
    });
    reportFigure({
      name: 'command centre (Chromium): heap growth under a flooded pane',
      ours: report.flood.growth_after_first_minute_mb,
      unit: 'MB',
    });
  } finally {
    await under.stop();
  }
}

void main();

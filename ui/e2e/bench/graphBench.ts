// The code graph view under load, in Chromium: the API stand-in serves a made-up graph (5,000 nodes and 10,000
// edges by default) for one session's service. Reports how long the layout and first drawing take after the answer
// arrives and the longest frame meanwhile (the window must stay live), how long each emphasis change takes until its
// frame is painted (selecting a node, typing a search letter, zooming past 1.5), and the page's JavaScript heap and
// DOM size over the empty chat screen.
//
//   npx vite-node e2e/bench/graphBench.ts [--nodes 5000] [--edges 10000]

import type { CDPSession, Page } from 'playwright-core';
import { seedStorage, SIGNED_IN, startInterfaceUnderTest } from '../interfaceUnderTest';

function option(name: string, fallback: number): number {
  const at = process.argv.indexOf(`--${name}`);
  const value = at >= 0 ? Number(process.argv[at + 1]) : fallback;
  return Number.isFinite(value) && value > 0 ? value : fallback;
}

const NODES = option('nodes', 5000);
const EDGES = option('edges', 10000);

// Installed before the interface loads: the longest gap between animation frames while `watching` is set.
const FRAME_MONITOR = () => {
  const bench = { watching: false, longest: 0 };
  (window as unknown as { __bench: typeof bench }).__bench = bench;
  let last = performance.now();
  const tick = (now: number) => {
    if (bench.watching) bench.longest = Math.max(bench.longest, now - last);
    last = now;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
};

type Bench = { watching: boolean; longest: number };

/** Pans and zooms as a person does, one wheel step or drag move per frame, and answers the longest frame meanwhile. */
const PAN_AND_ZOOM = () =>
  new Promise<number>((done) => {
    const surface = document.querySelector('.graph-surface');
    if (!surface) throw new Error('no graph surface');
    const box = surface.getBoundingClientRect();
    const cx = box.left + box.width / 2;
    const cy = box.top + box.height / 2;
    let longest = 0;
    let last = 0;
    let step = 0;
    const mouse = (target: EventTarget, type: string, k: number) =>
      target.dispatchEvent(
        new MouseEvent(type, {
          bubbles: true,
          cancelable: true,
          view: window,
          button: 0,
          buttons: type === 'mouseup' ? 0 : 1,
          clientX: cx + k * 12,
          clientY: cy + k * 7,
        }),
      );
    const frame = (now: number) => {
      if (last) longest = Math.max(longest, now - last);
      last = now;
      if (step === 120) return done(longest);
      const phase = step % 40;
      const k = phase - 20;
      if (phase < 20)
        surface.dispatchEvent(
          new WheelEvent('wheel', {
            bubbles: true,
            cancelable: true,
            clientX: cx,
            clientY: cy,
            deltaY: phase < 10 ? -100 : 100,
          }),
        );
      else if (k === 0) mouse(surface, 'mousedown', 0);
      else if (k < 19) mouse(window, 'mousemove', k);
      else mouse(window, 'mouseup', k);
      step++;
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });

async function metrics(cdp: CDPSession): Promise<Record<string, number>> {
  await cdp.send('HeapProfiler.collectGarbage');
  const { metrics: list } = (await cdp.send('Performance.getMetrics')) as {
    metrics: { name: string; value: number }[];
  };
  return Object.fromEntries(list.map((entry) => [entry.name, entry.value]));
}

/** Runs `act` in the page and measures until the frame after it has been painted. */
function timedInPage(page: Page, act: string): Promise<number> {
  return page.evaluate(
    (body) =>
      new Promise<number>((done) => {
        const started = performance.now();
        new Function(body)();
        // A timeout after the next frame runs once that frame has been painted.
        requestAnimationFrame(() => setTimeout(() => done(performance.now() - started), 0));
      }),
    act,
  );
}

const SURFACE = "document.querySelector('.graph-surface')";

async function main() {
  const under = await startInterfaceUnderTest('benchgrf');
  try {
    const api = (method: string, path: string, body?: object) =>
      fetch(under.api.url + path, { method, body: body ? JSON.stringify(body) : undefined }).then((answer) =>
        answer.json(),
      );
    await api('POST', '/__standin/graph', {
      project: 'northwind',
      service: 'api',
      nodes: NODES,
      edges: EDGES,
      communities: 12,
    });
    const listing = (await api('GET', '/api/sessions/')) as {
      recent: { session_id: string; project: string; service: string }[];
    };
    const session = listing.recent.find((entry) => entry.project === 'northwind' && entry.service === 'api');
    if (!session) throw new Error('no northwind/api session in the stand-in');

    const page = await under.freshPage();
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    await page.addInitScript(FRAME_MONITOR);
    await seedStorage(page, {
      'vyre-auth': { ...SIGNED_IN, setupComplete: true },
      'vyre-ui': { centerView: 'chat', selectedSession: session.session_id, selectedHandoff: null },
    });
    await page.goto(`${under.site.url}/command`);
    await page.getByText('Quenlor Vyre', { exact: true }).waitFor({ timeout: 60000 });
    await page.waitForTimeout(2000);
    const empty = await metrics(cdp);

    await page.evaluate(() => ((window as unknown as { __bench: Bench }).__bench.watching = true));
    const [answer] = await Promise.all([
      page.waitForResponse((response) => response.url().includes('/api/graph/'), { timeout: 60000 }),
      page.getByRole('tab', { name: 'Graph' }).click(),
    ]);
    await answer.finished();
    const arrived = Date.now();
    await page.locator('.graph-drawing[data-drawn]').waitFor({ timeout: 120000 });
    const layoutAndDrawMs = Date.now() - arrived;
    await page.waitForTimeout(500);
    const longestFrameWhileLayingOut = await page.evaluate(() => {
      const bench = (window as unknown as { __bench: Bench }).__bench;
      bench.watching = false;
      return bench.longest;
    });
    const panAndZoomMs = await page.evaluate(PAN_AND_ZOOM);
    const surface = await page.evaluate(
      (selector) => (new Function(`return ${selector}`)() as Element).tagName.toLowerCase(),
      SURFACE,
    );

    // Emphasis changes, each measured until its frame is painted; five of each, the median reported.
    const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? 0;
    const clickNode = (nth: number) =>
      surface === 'svg'
        ? `document.querySelectorAll('.graph-surface circle')[${nth}].dispatchEvent(new MouseEvent('click', { bubbles: true }))`
        : `(() => { const s = ${SURFACE}; const r = s.getBoundingClientRect(); s.dispatchEvent(new MouseEvent('click', { bubbles: true, clientX: r.left + r.width / 2, clientY: r.top + r.height / 2 })); })()`;
    const typeLetter = (text: string) =>
      `(() => { const f = document.querySelector('input[aria-label="Search nodes"]'); Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(f, ${JSON.stringify(text)}); f.dispatchEvent(new Event('input', { bubbles: true })); })()`;
    const wheel = (deltaY: number) =>
      `(() => { const s = ${SURFACE}; const r = s.getBoundingClientRect(); s.dispatchEvent(new WheelEvent('wheel', { bubbles: true, cancelable: true, deltaY: ${deltaY}, clientX: r.left + r.width / 2, clientY: r.top + r.height / 2 })); })()`;
    const select: number[] = [];
    const search: number[] = [];
    const zoom: number[] = [];
    for (let round = 0; round < 5; round++) {
      select.push(await timedInPage(page, clickNode(round * 7)));
      select.push(await timedInPage(page, `document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }))`));
      search.push(await timedInPage(page, typeLetter('f')));
      search.push(await timedInPage(page, typeLetter('fi')));
      search.push(await timedInPage(page, typeLetter('')));
      zoom.push(await timedInPage(page, wheel(-300)));
      zoom.push(await timedInPage(page, wheel(300)));
    }
    const withGraph = await metrics(cdp);
    const mb = (bytes: number) => Math.round((bytes / (1024 * 1024)) * 10) / 10;

    console.log(
      JSON.stringify(
        {
          graph: { nodes: NODES, edges: EDGES },
          surface,
          layout_and_first_drawing_ms: layoutAndDrawMs,
          longest_frame_while_laying_out_ms: Math.round(longestFrameWhileLayingOut),
          longest_frame_panning_and_zooming_ms: Math.round(panAndZoomMs),
          emphasis_until_painted_ms: {
            select_or_clear: Math.round(median(select) * 10) / 10,
            search_letter: Math.round(median(search) * 10) / 10,
            zoom_across_1_5: Math.round(median(zoom) * 10) / 10,
            worst: Math.round(Math.max(...select, ...search, ...zoom)),
          },
          js_heap_mb: { empty_screen: mb(empty.JSHeapUsedSize ?? 0), with_graph: mb(withGraph.JSHeapUsedSize ?? 0) },
          dom_nodes: { empty_screen: empty.Nodes, with_graph: withGraph.Nodes },
        },
        null,
        2,
      ),
    );
  } finally {
    await under.stop();
  }
}

main().catch((error: unknown) => {
  console.error(error);
  process.exitCode = 1;
});

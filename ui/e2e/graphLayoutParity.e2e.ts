import { execFileSync } from 'node:child_process';
import { resolve } from 'node:path';
import type { Page } from 'playwright-core';
import { build, type Rollup } from 'vite';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { launchBrowser, type Browser } from './browser';

// The program's native layout (`layout_graph`, run through vyrectl) against the interface's own layout, run in
// Debian's Chromium as a plain browser runs it: the same graph must land on the same positions to the last bit.
// The native side does the same IEEE double operations in the same order, and its C library's sine and cosine
// give the same start spiral as Chromium's.

const VYRECTL = process.env.VYRECTL;

interface Case {
  nodeCount: number;
  edges: [number, number][];
  width: number;
  height: number;
}

/** Edges from a fixed generator over the first nodes, so the rest stay unlinked; one repeats and one is a loop. */
function randomGraph(nodeCount: number, edgeCount: number, linked = nodeCount): Case {
  let state = 9;
  const pick = () => {
    state = (1664525 * state + 1013904223) % 4294967296;
    return Math.floor((state / 4294967296) * linked);
  };
  const edges = Array.from({ length: edgeCount }, (): [number, number] => [pick(), pick()]);
  return { nodeCount, edges: [...edges, edges[0] ?? [0, 0], [2, 2]], width: 900, height: 700 };
}

const CASES: [name: string, graph: Case][] = [
  ['one node', { nodeCount: 1, edges: [], width: 800, height: 600 }],
  ['nodes without edges', { nodeCount: 60, edges: [], width: 800, height: 600 }],
  ['a chain', { nodeCount: 40, edges: Array.from({ length: 39 }, (_, i) => [i, i + 1]), width: 640, height: 480 }],
  [
    'a hub with many leaves',
    { nodeCount: 120, edges: Array.from({ length: 119 }, (_, i) => [0, i + 1]), width: 0, height: 0 },
  ],
  ['a tangle with isolated nodes, a repeated edge and a loop', randomGraph(400, 700, 350)],
  ['a graph the charge splits over threads', randomGraph(3000, 6000)],
];

let browser: Browser;
let page: Page;

/** The interface's layout module bundled for a page of its own, under the global `pageLayout`. */
async function bundledLayout(): Promise<string> {
  const output = (await build({
    configFile: false,
    logLevel: 'silent',
    build: {
      write: false,
      minify: false,
      lib: {
        entry: resolve(import.meta.dirname, '../src/domains/graph/graphLayout.ts'),
        formats: ['iife'],
        name: 'pageLayout',
      },
    },
  })) as Rollup.RollupOutput[];
  const chunk = output[0]?.output[0];
  if (!chunk || chunk.type !== 'chunk') throw new Error('the layout module did not bundle');
  return chunk.code;
}

beforeAll(async () => {
  if (!VYRECTL) throw new Error('VYRECTL must name the built vyrectl');
  browser = await launchBrowser();
  page = await browser.context.newPage();
  await page.addScriptTag({ content: await bundledLayout() });
});

afterAll(async () => {
  await browser?.close();
});

describe('the native layout', () => {
  it.each(CASES)('lands every node where the page’s layout does: %s', async (_, graph) => {
    const interleaved = await page.evaluate((input) => {
      const layout = (window as unknown as { pageLayout: { layoutGraph: (i: Case) => Float64Array } }).pageLayout;
      return Array.from(layout.layoutGraph(input));
    }, graph);
    const arguments_ = {
      radii: new Array(graph.nodeCount).fill(8),
      edges: graph.edges,
      width: graph.width,
      height: graph.height,
    };
    const native = JSON.parse(
      execFileSync(VYRECTL ?? '', ['layout_graph', '-'], {
        input: JSON.stringify(arguments_),
        maxBuffer: 1 << 28,
      }).toString(),
    ) as { x: number[]; y: number[] };
    expect(native.x).toEqual(interleaved.filter((_, i) => i % 2 === 0));
    expect(native.y).toEqual(interleaved.filter((_, i) => i % 2 === 1));
  });
});

import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import {
  SCREENSHOTS,
  seedStorage,
  SIGNED_IN,
  startInterfaceUnderTest,
  type InterfaceUnderTest,
} from './interfaceUnderTest';

// The code graph view in Chromium against the API stand-in, which builds the graph of a seeded service's files.

interface GraphAnswer {
  nodes: { id: string; label: string; community: number }[];
  links?: { source: string; target: string }[];
  edges?: { source: string; target: string }[];
}

let under: InterfaceUnderTest;
let page: Page;
let sessionId: string;
let answer: GraphAnswer;

beforeAll(async () => {
  under = await startInterfaceUnderTest('e2egrph1');
  type Listed = { session_id: string; project: string; service: string }[];
  const sessions = await under.api.call<{ active: Listed; recent: Listed }>('GET', '/api/sessions/');
  const session = [...sessions.active, ...sessions.recent].find(
    (entry) => entry.project === 'northwind' && entry.service === 'api',
  );
  if (!session) throw new Error('the stand-in has no northwind/api session');
  sessionId = session.session_id;
  answer = await under.api.call<GraphAnswer>('GET', '/api/graph/northwind/api/json');
});

afterAll(async () => {
  await under?.stop();
});

beforeEach(async () => {
  page = await under.freshPage();
  await seedStorage(page, {
    'vyre-auth': { ...SIGNED_IN, setupComplete: true },
    'vyre-ui': { centerView: 'graph', selectedSession: sessionId, selectedHandoff: null },
  });
  await page.goto(`${under.site.url}/command`);
  await page.locator('.graph-drawing[data-drawn] svg circle').first().waitFor({ timeout: 30000 });
});

const circles = () => page.locator('.graph-drawing svg circle');
const attributeOf = (selector: string, name: string) =>
  page
    .locator(selector)
    .evaluateAll((found, attribute) => found.map((element) => element.getAttribute(attribute)), name);
const nodeIndex = (id: string) => answer.nodes.findIndex((node) => node.id === id);
const circleOf = (id: string) => page.locator(`.graph-drawing svg circle[data-node="${nodeIndex(id)}"]`);

describe('the code graph', () => {
  it('draws every node and edge of the answer and counts them', async () => {
    const edges = answer.links ?? answer.edges ?? [];
    expect(await circles().count()).toBe(answer.nodes.length);
    expect(await page.locator('.graph-drawing svg line').count()).toBe(edges.length);
    const communities = new Set(answer.nodes.map((node) => node.community)).size;
    expect(await page.locator('.graph-counts').textContent()).toBe(
      `${answer.nodes.length} nodes · ${edges.length} edges · ${communities} communities`,
    );
    // A Python file is drawn in its extension's colour.
    expect(await circleOf('app/auth.py').getAttribute('fill')).toBe('#3776ab');
  });

  it('lays the same answer out in the same places again', async () => {
    const first = await attributeOf('.graph-drawing svg circle', 'cx');
    await page.reload();
    await page.locator('.graph-drawing[data-drawn] svg circle').first().waitFor({ timeout: 30000 });
    expect(await attributeOf('.graph-drawing svg circle', 'cx')).toEqual(first);
  });

  it('dims what does not match a search, and Escape clears the search and the selection', async () => {
    await circleOf('app/db.py').click();
    await page.getByRole('textbox', { name: 'Search nodes' }).fill('auth');
    const matching = answer.nodes.map((node) => `${node.id} ${node.label}`.toLowerCase().includes('auth'));
    await expect
      .poll(() => attributeOf('.graph-drawing svg circle', 'stroke'))
      .toEqual(
        matching.map((match, index) => (match ? 'var(--accent)' : index === nodeIndex('app/db.py') ? '#fff' : 'none')),
      );
    await page.screenshot({ path: join(SCREENSHOTS, 'graph-search.png') });

    await page.keyboard.press('Escape');
    await expect.poll(() => page.getByRole('textbox', { name: 'Search nodes' }).inputValue()).toBe('');
    await page.getByText('Click a node to inspect').waitFor();
    expect(new Set(await attributeOf('.graph-drawing svg circle', 'opacity'))).toEqual(new Set(['1']));
    expect(new Set(await attributeOf('.graph-drawing svg line', 'stroke-opacity'))).toEqual(new Set(['0.15']));

    await page.getByRole('textbox', { name: 'Search nodes' }).fill('auth');
    await expect
      .poll(() => attributeOf('.graph-drawing svg circle', 'opacity'))
      .toEqual(matching.map((match) => (match ? '1' : '0.12')));
    expect(new Set(await attributeOf('.graph-drawing svg line', 'stroke-opacity'))).toEqual(new Set(['0.05']));
  });

  it('shows a clicked node with its neighbours in the side panel, and selects a neighbour from there', async () => {
    const edges = answer.links ?? answer.edges ?? [];
    const neighbours = new Set(
      edges.flatMap((edge) =>
        edge.source === 'app/auth.py' ? [edge.target] : edge.target === 'app/auth.py' ? [edge.source] : [],
      ),
    );
    await circleOf('app/auth.py').click();
    const panel = page.locator('.graph-side');
    await panel.getByText(`Neighbors (${neighbours.size})`).waitFor();
    expect(await panel.locator('.graph-node-title').textContent()).toBe('auth.py');
    expect(await panel.getByText(`Degree ${neighbours.size}`).count()).toBe(1);
    for (const id of neighbours) {
      const label = answer.nodes.find((node) => node.id === id)?.label ?? id;
      expect(await panel.getByRole('button', { name: label }).count()).toBeGreaterThan(0);
    }
    await page.screenshot({ path: join(SCREENSHOTS, 'graph-selection.png') });

    await panel.getByRole('button', { name: 'verify_token()' }).click();
    await expect.poll(() => panel.locator('.graph-node-title').textContent()).toBe('verify_token()');
    expect(await circleOf('app/auth.py::verify_token').getAttribute('stroke')).toBe('#fff');
  });

  it('paints a graph too large for SVG on a canvas, where clicking a node selects it', async () => {
    type Listed = { session_id: string; project: string; service: string }[];
    const sessions = await under.api.call<{ active: Listed; recent: Listed }>('GET', '/api/sessions/');
    const web = [...sessions.active, ...sessions.recent].find(
      (entry) => entry.project === 'northwind' && entry.service === 'web',
    );
    if (!web) throw new Error('the stand-in has no northwind/web session');
    await fetch(under.api.url + '/__standin/graph', {
      method: 'POST',
      body: JSON.stringify({ project: 'northwind', service: 'web', nodes: 1500, edges: 3000, communities: 6 }),
    });
    await seedStorage(page, {
      'vyre-ui': { centerView: 'graph', selectedSession: web.session_id, selectedHandoff: null },
    });
    await page.goto(`${under.site.url}/command`);
    await page.locator('.graph-drawing[data-drawn] canvas').waitFor({ timeout: 60000 });
    await page.getByText('1500 nodes · 3000 edges · 6 communities').waitFor();

    // The middle of a TypeScript file's node: a pixel in its fill, clear of edges and of its inner letters; and how
    // many pixels show that fill at full strength.
    const tsFill = () =>
      page.locator('.graph-drawing canvas').evaluate(async (canvas: HTMLCanvasElement) => {
        await new Promise((painted) => requestAnimationFrame(() => setTimeout(painted, 0)));
        const { data, width, height } = canvas.getContext('2d')?.getImageData(0, 0, canvas.width, canvas.height) ?? {
          data: [],
          width: 0,
          height: 0,
        };
        const isFill = (x: number, y: number) => {
          const at = 4 * (y * width + x);
          return data[at] === 0x31 && data[at + 1] === 0x78 && data[at + 2] === 0xc6;
        };
        let hit: { x: number; y: number } | null = null;
        let pixels = 0;
        for (let y = 3; y < height - 3; y++) {
          for (let x = 3; x < width - 3; x++) {
            if (!isFill(x, y)) continue;
            pixels++;
            if (!hit && isFill(x - 2, y) && isFill(x + 2, y) && isFill(x, y - 2) && isFill(x, y + 2)) {
              hit = { x: x / devicePixelRatio, y: y / devicePixelRatio };
            }
          }
        }
        return { hit, pixels };
      });
    const before = await tsFill();
    expect(before.hit).not.toBeNull();
    await page.locator('.graph-drawing canvas').click({ position: before.hit ?? { x: 0, y: 0 } });
    await expect.poll(() => page.locator('.graph-side .graph-node-title').textContent()).toMatch(/^file\d+\.ts$/);
    // The selection is painted at once: every node but the selected one and its few neighbours fades.
    await expect.poll(async () => (await tsFill()).pixels).toBeLessThan(before.pixels / 4);
  });
});

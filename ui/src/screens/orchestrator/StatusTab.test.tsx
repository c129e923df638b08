import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { SWRConfig } from 'swr';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { EngineState } from '../../api';
import { OrchestratorScreen } from './OrchestratorScreen';

// The Status tab against a recording fetch that plays a small engine: enable and disable change what the next
// load answers, and a request can be held back to see the in-between state.

interface Sent {
  method: string;
  path: string;
}
let sent: Sent[];
let engine: EngineState;
let holdCycle: Promise<void> | null;

/** The screen over a cache of its own, as on a freshly opened page. */
const show = () =>
  render(
    <SWRConfig value={{ provider: () => new Map() }}>
      <OrchestratorScreen />
    </SWRConfig>,
  );

beforeEach(() => {
  sent = [];
  engine = { enabled: false, active: [], stats: { total_spawned: 4, total_completed: 3, total_failed: 1 } };
  holdCycle = null;
  vi.stubEnv('VITE_API_URL', '');
  vi.stubGlobal(
    'fetch',
    vi.fn(async (input: RequestInfo | URL, init?: RequestInit) => {
      const path = String(input);
      const method = init?.method ?? 'GET';
      sent.push({ method, path });
      if (method === 'POST' && path === '/api/orchestrator/enable') engine = { ...engine, enabled: true };
      if (method === 'POST' && path === '/api/orchestrator/disable') engine = { ...engine, enabled: false };
      if (method === 'POST' && path === '/api/orchestrator/cycle') {
        if (holdCycle) await holdCycle;
        return new Response('down', { status: 500 });
      }
      return Response.json(engine);
    }),
  );
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.unstubAllEnvs();
});

const loads = () => sent.filter((r) => r.method === 'GET' && r.path === '/api/orchestrator').length;
const posts = () => sent.filter((r) => r.method === 'POST').map((r) => r.path);
const engineSwitch = () => screen.getByRole('switch');

describe('orchestrator status', () => {
  it('shows the counters, and the waiting text only while the engine is on', async () => {
    show();
    expect(await screen.findByText('Paused')).toBeTruthy();
    expect(
      ['Spawned', 'Completed', 'Failed', 'Timed Out'].map(
        (label) => screen.getByText(label).previousSibling?.textContent,
      ),
    ).toEqual(['4', '3', '1', '0']);
    expect(screen.queryByText(/waiting for pending handoffs/)).toBeNull();

    fireEvent.click(screen.getByText('Paused'));
    // The switch shows the service's new state, then takes presses again once its reload is over.
    await waitFor(() => expect(engineSwitch().getAttribute('aria-checked')).toBe('true'));
    await waitFor(() => expect(engineSwitch().getAttribute('aria-busy')).toBe('false'));
    expect(screen.getByText('Active')).toBeTruthy();
    expect(screen.getByText('No active sessions — waiting for pending handoffs.')).toBeTruthy();
    expect(posts()).toEqual(['/api/orchestrator/enable']);

    fireEvent.click(engineSwitch());
    await waitFor(() => expect(engineSwitch().getAttribute('aria-checked')).toBe('false'));
    expect(posts()).toEqual(['/api/orchestrator/enable', '/api/orchestrator/disable']);
  });

  it('lists the running sessions in the order received instead of the waiting text', async () => {
    engine = {
      enabled: true,
      active: [
        { session_id: 'b', project: 'north', service: 'web', model: 'Opus 4.7', elapsed_min: 12 },
        { session_id: 'a', project: 'south', service: 'api', model: 'o3', elapsed_min: 1.5 },
      ],
    };
    show();
    expect(await screen.findByText('north/web')).toBeTruthy();
    expect(screen.getAllByText(/\/(web|api)$/).map((row) => row.textContent)).toEqual(['north/web', 'south/api']);
    expect(screen.getByText('o3 · 1.5 min')).toBeTruthy();
    expect(screen.queryByText(/waiting for pending handoffs/)).toBeNull();
  });

  it('reads "Scanning..." until the cycle and its reload are over, even when the cycle fails', async () => {
    let release = () => {};
    holdCycle = new Promise((resolve) => (release = resolve));
    show();
    fireEvent.click(await screen.findByRole('button', { name: 'Run Cycle' }));
    const busy = await screen.findByRole('button', { name: 'Scanning...' });
    expect(busy.hasAttribute('disabled')).toBe(true);
    const loadsBefore = loads();

    release();
    expect(await screen.findByRole('button', { name: 'Run Cycle' })).toBeTruthy();
    expect(loads()).toBe(loadsBefore + 1);
    expect(posts()).toEqual(['/api/orchestrator/cycle']);
  });

  it('keeps the last state when a reload fails', async () => {
    engine = { enabled: true, active: [], stats: { total_spawned: 9 } };
    show();
    expect(await screen.findByText('Active')).toBeTruthy();
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => new Response('not json', { status: 200 })),
    );
    fireEvent.click(screen.getByRole('button', { name: 'Run Cycle' }));
    expect(await screen.findByRole('button', { name: 'Run Cycle' })).toBeTruthy();
    expect(screen.getByText('Active')).toBeTruthy();
    expect(screen.getByText('Spawned').previousSibling?.textContent).toBe('9');
  });

  it('shows a paused engine with nothing counted when no state ever arrived', async () => {
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => new Response('down', { status: 503 })),
    );
    show();
    expect(await screen.findByText('Paused')).toBeTruthy();
    expect(screen.getByText('Spawned').previousSibling?.textContent).toBe('0');
  });

  it('polls every 10 seconds while Status is shown and stops once another tab is chosen', async () => {
    vi.useFakeTimers();
    show();
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(screen.getByText('Paused')).toBeTruthy();
    expect(loads()).toBe(1);

    await act(() => vi.advanceTimersByTimeAsync(10_000));
    expect(loads()).toBe(2);
    await act(() => vi.advanceTimersByTimeAsync(9_000));
    expect(loads()).toBe(2);

    fireEvent.click(screen.getByRole('tab', { name: 'Routing Rules' }));
    await act(() => vi.advanceTimersByTimeAsync(60_000));
    expect(loads()).toBe(2);
    expect(screen.queryByRole('switch')).toBeNull();
  });
});

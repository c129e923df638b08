import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { Profiler, useEffect } from 'react';
import { SWRConfig, useSWRConfig } from 'swr';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { HandoffPhase, QueueItem } from '../../api/types';
import { useUIStore } from '../../state';
import { answerFetch, renderPage, type Answers } from '../../testing/panelTestKit';
import { PipelinePanel } from './PipelinePanel';

const item = (
  id: string,
  project: string,
  service: string,
  phase: HandoffPhase,
  extra: Partial<QueueItem> = {},
): QueueItem => ({
  id,
  slug: `${id}-task`,
  project,
  service,
  phase,
  ...extra,
});

const queue: QueueItem[] = [
  item('h1', 'shop', 'web', 'running', { latest_run: { session_id: 'S1' } }),
  item('h2', 'atlas', 'API', 'blocked', { blocked_by: 'h9-migrate', tier: 'T2' }),
  item('h3', 'shop', 'api', 'queued', { latest_run: null }),
  item('h4', 'shop', 'web', 'done'),
  item('h5', 'atlas', 'worker', 'blocked', { slug: 'fix-Api-timeouts' }),
  item('h6', 'atlas', 'worker', 'failed'),
  item('h7', 'billing', 'core', 'blocked'),
];

let answers: Answers;

beforeEach(() => {
  localStorage.clear();
  useUIStore.setState(useUIStore.getInitialState(), true);
  answers = { '/api/queue': () => ({ items: queue }) };
  answerFetch(answers);
});

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const shownSlugs = () => [...document.querySelectorAll('.pipeline-item__slug')].map((slug) => slug.textContent);
const footer = () => screen.getByRole('contentinfo', { name: 'Handoffs by phase' }).textContent;

async function renderPipeline() {
  renderPage(<PipelinePanel />);
  await screen.findByText('h1-task');
}

describe('Pipeline filtering', () => {
  it('keeps blocked items matching "API" in slug, service or project in any case, and the footer keeps counting all', async () => {
    await renderPipeline();
    const before = footer();
    expect(before).toBe('1 queued3 blocked1 running1 done');

    fireEvent.click(screen.getByRole('tab', { name: 'Blocked' }));
    fireEvent.change(screen.getByPlaceholderText('grep handoffs…'), { target: { value: 'API' } });

    await waitFor(() => expect(shownSlugs()).toEqual(['h2-task', 'fix-Api-timeouts']));
    expect(useUIStore.getState().statusFilter).toBe('blocked');
    expect(screen.getByRole('tab', { name: 'Blocked' }).getAttribute('aria-selected')).toBe('true');
    expect(footer()).toBe(before);
  });

  it('draws an item row with its phase, blocker and tier', async () => {
    await renderPipeline();
    const row = screen.getByText('h2-task').closest('button') as HTMLElement;
    expect(row.textContent).toBe('h2-taskwaiting on h9-migrateT2Blocked');
    expect(row.querySelector('.ql-dot.warn')).toBeTruthy();
    expect(within(screen.getByText('h1-task').closest('button') as HTMLElement).queryByText(/waiting on/)).toBeNull();
  });

  it.each<[string, QueueItem[], string]>([
    ['an empty queue', [], ''],
    ['a search that matches nothing', queue, 'nothing-like-this'],
  ])('shows "No handoffs" for %s', async (_case, items, search) => {
    answers['/api/queue'] = () => ({ items });
    renderPage(<PipelinePanel />);
    fireEvent.change(screen.getByPlaceholderText('grep handoffs…'), { target: { value: search } });
    expect(await screen.findByText('No handoffs')).toBeTruthy();
  });
});

describe('Pipeline groups and selection', () => {
  it('collapses a project until it is toggled again, and remembers that in the store across a remount', async () => {
    await renderPipeline();
    const shop = screen.getByRole('button', { name: /^shop\s*3$/ });
    fireEvent.click(shop);
    expect(shop.getAttribute('aria-expanded')).toBe('false');
    expect(shownSlugs()).toEqual(['h2-task', 'fix-Api-timeouts', 'h6-task', 'h7-task']);
    expect(useUIStore.getState().collapsedGroups).toEqual({ 'proj:shop': true });

    cleanup();
    renderPage(<PipelinePanel />);
    await screen.findByText('h2-task');
    expect(screen.queryByText('h1-task')).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: /^shop\s*3$/ }));
    expect(shownSlugs()).toContain('h1-task');
  });

  it('collapses a service without touching its siblings', async () => {
    await renderPipeline();
    fireEvent.click(screen.getByRole('button', { name: /^web\s*2$/ }));
    expect(useUIStore.getState().collapsedGroups).toEqual({ 'svc:shop/web': true });
    expect(shownSlugs()).toEqual(['h3-task', 'h2-task', 'fix-Api-timeouts', 'h6-task', 'h7-task']);
  });

  it.each<[string, string, string | null]>([
    ['a queued item that never ran selects no session', 'h3-task', null],
    ['an item with a run selects its session', 'h1-task', 'S1'],
  ])('%s', async (_case, slug, session) => {
    useUIStore.setState({ selectedSession: 'stale' });
    await renderPipeline();
    fireEvent.click(screen.getByText(slug));
    expect(useUIStore.getState()).toMatchObject({ selectedSession: session, centerView: 'handoff' });
    const selected = document.querySelectorAll('[aria-current=true]');
    expect([...selected].map((row) => row.querySelector('.pipeline-item__slug')?.textContent)).toEqual([slug]);
  });
});

describe('Pipeline with many handoffs', () => {
  const many = Array.from({ length: 5000 }, (_, i) => item(`h${i}`, `project-${i % 40}`, `svc-${i % 3}`, 'queued'));
  const mountedItems = () => document.querySelectorAll('.pipeline-row--item').length;

  it('mounts only a window of rows, and moves the window when the list scrolls', async () => {
    answers['/api/queue'] = () => ({ items: many });
    renderPage(<PipelinePanel />);
    await screen.findByText('h0-task');
    expect(mountedItems()).toBeGreaterThan(5);
    expect(mountedItems()).toBeLessThan(60);

    const list = screen.getByLabelText('Handoffs');
    fireEvent.scroll(list, { target: { scrollTop: 100_000 } });
    expect(screen.queryByText('h0-task')).toBeNull();
    expect(mountedItems()).toBeLessThan(60);
    const firstShown = Number(shownSlugs()[0]?.match(/^h(\d+)-/)?.[1]);
    expect(firstShown).toBeGreaterThan(1000);
  });

  it('still shows the kept rows when a search shrinks the list under a scrolled viewport', async () => {
    answers['/api/queue'] = () => ({ items: many });
    renderPage(<PipelinePanel />);
    await screen.findByText('h0-task');
    fireEvent.scroll(screen.getByLabelText('Handoffs'), { target: { scrollTop: 100_000 } });
    fireEvent.change(screen.getByPlaceholderText('grep handoffs…'), { target: { value: 'h4999-' } });
    expect(await screen.findByText('h4999-task')).toBeTruthy();
  });

  it('does not redraw on a poll that brings the same data, but does on one that brings new data', async () => {
    answers['/api/queue'] = () => ({ items: many });
    let refresh: (key: string) => Promise<unknown> = async () => undefined;
    function Refresher() {
      const { mutate } = useSWRConfig();
      useEffect(() => {
        refresh = mutate;
      }, [mutate]);
      return null;
    }
    const commits = vi.fn();
    renderPage(
      <>
        <Refresher />
        <Profiler id="pipeline" onRender={commits}>
          <PipelinePanel />
        </Profiler>
      </>,
    );
    await screen.findByText('h0-task');
    // The rest of the list is filled in below over a few passes: wait until a pass draws nothing more.
    await waitFor(async () => {
      commits.mockClear();
      await act(() => new Promise((resolve) => setTimeout(resolve, 10)));
      expect(commits).not.toHaveBeenCalled();
    });

    await act(() => refresh('queue'));
    expect(commits).not.toHaveBeenCalled();

    answers['/api/queue'] = () => ({ items: [item('fresh', 'p', 's', 'queued'), ...many] });
    await act(() => refresh('queue'));
    expect(commits).toHaveBeenCalled();
    expect(screen.getByText('fresh-task')).toBeTruthy();
  });
});

describe('Pipeline coming back', () => {
  it('draws a list it grouped whole before in one go when mounted again over the same answer', async () => {
    const projects = Array.from({ length: 40 }, (_, n) => item(`p${n}`, `project-${n}`, 'api', 'queued'));
    answers['/api/queue'] = () => ({ items: projects });
    // One cache across both mounts, as the program's: the answer keeps its identity while it does not change.
    const cache = new Map();
    const commits = vi.fn();
    const mount = () =>
      render(
        <SWRConfig value={{ provider: () => cache, dedupingInterval: 0 }}>
          <Profiler id="pipeline" onRender={commits}>
            <PipelinePanel />
          </Profiler>
        </SWRConfig>,
      );
    mount();
    await screen.findByText('p0-task');
    // The list is grouped whole once its last project shows at its end.
    fireEvent.scroll(screen.getByLabelText('Handoffs'), { target: { scrollTop: 100_000 } });
    await screen.findByText('p39-task');
    cleanup();

    commits.mockClear();
    mount();
    expect(screen.getByText('p0-task')).toBeTruthy();
    await act(() => new Promise((resolve) => setTimeout(resolve, 100)));
    expect(commits).toHaveBeenCalledTimes(1);
  });
});

describe('Pipeline panel frame', () => {
  it('collapses to the expand button and its name, and keeps the search text when expanded again', async () => {
    await renderPipeline();
    fireEvent.change(screen.getByPlaceholderText('grep handoffs…'), { target: { value: 'atlas' } });
    fireEvent.click(screen.getByRole('button', { name: 'Collapse' }));
    expect(useUIStore.getState().leftCollapsed).toBe(true);

    const panel = screen.getByRole('complementary', { name: 'Pipeline' });
    expect(
      within(panel)
        .getAllByRole('button')
        .map((button) => button.title),
    ).toEqual(['Expand']);
    expect(within(panel).queryByRole('searchbox')).toBeNull();

    fireEvent.click(within(panel).getByRole('button', { name: 'Expand Pipeline' }));
    expect(useUIStore.getState().leftCollapsed).toBe(false);
    expect((screen.getByPlaceholderText('grep handoffs…') as HTMLInputElement).value).toBe('atlas');
  });
});

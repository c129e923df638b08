import { describe, expect, it } from 'vitest';
import type { QueueItem, Session } from '../api/types';
import { paletteEntries } from './paletteEntries';

const session = (status: Session['status']): Session => ({
  session_id: 'sess-1',
  status,
  project: 'north',
  service: 'web',
  model: 'claude',
  handoff_slugs: ['fix-login'],
  started_at: '2026-12-16T10:00:00Z',
  tmux_session: 'vyre-north',
  tmux_window: 0,
});

const actionsFor = (selected: Session | null, orchestratorEnabled: boolean | null = true) =>
  paletteEntries({ sessions: undefined, queue: [], selectedSession: selected, theme: 'dark', orchestratorEnabled })
    .filter((entry) => entry.kind === 'action')
    .map((entry) => entry.title);
const SERVICE = ['Run a cycle', 'Switch the orchestrator off', "Check the service's health"];

describe('palette entries', () => {
  it.each<[string, Session | null, string[]]>([
    [
      'a running session',
      session('running'),
      ['Stop session', 'Show terminal', 'View handoff', ...SERVICE, 'Light mode'],
    ],
    [
      'a failed session',
      session('failed'),
      ['Restart session', 'Delete session', 'Show terminal', 'View handoff', ...SERVICE, 'Light mode'],
    ],
    [
      'a finished session',
      session('completed'),
      ['Delete session', 'Show terminal', 'View handoff', ...SERVICE, 'Light mode'],
    ],
    ['no selection', null, [...SERVICE, 'Light mode']],
  ])('offers the actions that fit %s', (_, selected, titles) => {
    expect(actionsFor(selected)).toEqual(titles);
  });

  it.each<[boolean | null, string[]]>([
    [true, ['Switch the orchestrator off']],
    [false, ['Switch the orchestrator on']],
    [null, ['Switch the orchestrator on', 'Switch the orchestrator off']],
  ])('with the orchestrator %s offers %j', (enabled, switches) => {
    expect(actionsFor(null, enabled).filter((title) => title.startsWith('Switch'))).toEqual(switches);
  });

  it('lists every screen, session and handoff', () => {
    const entries = paletteEntries({
      sessions: { active: [session('running')], recent: [] },
      queue: [{ id: 'h1', slug: 'add-rate-limiting', project: 'north', service: 'api', phase: 'queued' }],
      selectedSession: null,
      theme: 'light',
      orchestratorEnabled: null,
    });
    expect(entries.filter((entry) => entry.kind === 'screen').map((entry) => entry.title)).toContain('Command');
    expect(entries.find((entry) => entry.kind === 'session')).toMatchObject({
      title: 'fix-login',
      detail: 'north / web · running',
    });
    expect(entries.find((entry) => entry.kind === 'handoff')).toMatchObject({ title: 'add-rate-limiting' });
    expect(entries.at(-1)?.title).toBe('Dark mode');
  });

  it('builds the handoff entries again for a new answer only', () => {
    const sources = (queue: QueueItem[]) => ({
      sessions: undefined,
      queue,
      selectedSession: null,
      theme: 'dark' as const,
      orchestratorEnabled: null,
    });
    const handoffs = (queue: QueueItem[]) => paletteEntries(sources(queue)).filter((entry) => entry.kind === 'handoff');
    const item: QueueItem = { id: 'h1', slug: 'add-rate-limiting', project: 'north', service: 'api', phase: 'queued' };
    const answer = [item];
    expect(handoffs(answer)[0]).toBe(handoffs(answer)[0]);
    const changed: QueueItem[] = [{ ...item, phase: 'running' }];
    expect(handoffs(changed)[0]).toMatchObject({ detail: 'north / api · running' });
  });
});

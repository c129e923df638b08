import { describe, expect, it } from 'vitest';
import type { HandoffPhase, QueueItem } from '../../api/types';
import type { StatusFilter } from '../../state';
import { collapsedKeys, groupPipeline, phaseCounts, pipelineRows, selectionFor, waitingOn } from './pipeline';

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

// Interleaved on purpose: groups must follow first appearance, not arrival runs or names.
const queue: QueueItem[] = [
  item('h1', 'shop', 'web', 'running'),
  item('h2', 'atlas', 'API', 'blocked', { blocked_by: 'h9' }),
  item('h3', 'shop', 'api', 'queued'),
  item('h4', 'shop', 'web', 'done'),
  item('h5', 'atlas', 'worker', 'blocked', { slug: 'fix-Api-timeouts' }),
  item('h6', 'atlas', 'worker', 'failed'),
  item('h7', 'billing', 'core', 'blocked'),
];

const shape = (items: QueueItem[], search: string, filter: StatusFilter) =>
  groupPipeline(items, search, filter).map((group) => [
    group.project,
    group.count,
    group.services.map((service) => [service.service, service.items.map((kept) => kept.id)]),
  ]);

describe('pipeline filter and grouping', () => {
  it.each<[string, string, StatusFilter, unknown]>([
    [
      'everything, grouped in order of first appearance',
      '',
      'all',
      [
        [
          'shop',
          3,
          [
            ['web', ['h1', 'h4']],
            ['api', ['h3']],
          ],
        ],
        [
          'atlas',
          3,
          [
            ['API', ['h2']],
            ['worker', ['h5', 'h6']],
          ],
        ],
        ['billing', 1, [['core', ['h7']]]],
      ],
    ],
    [
      'blocked with "API" matches slug, service or project in any case',
      'API',
      'blocked',
      [
        [
          'atlas',
          2,
          [
            ['API', ['h2']],
            ['worker', ['h5']],
          ],
        ],
      ],
    ],
    ['a search matching a project keeps all its items', 'ATL', 'failed', [['atlas', 1, [['worker', ['h6']]]]]],
    ['nothing kept gives no groups', 'nope', 'all', []],
  ])('%s', (_case, search, filter, expected) => {
    expect(shape(queue, search, filter)).toEqual(expected);
  });

  it.each<[string, string, StatusFilter]>([
    ['everything', '', 'all'],
    ['a search and a tab', 'API', 'blocked'],
  ])('grouping only the first projects gives the first groups of the whole grouping (%s)', (_case, search, filter) => {
    const whole = groupPipeline(queue, search, filter);
    for (const limit of [0, 1, 2, 3, 10]) {
      expect(groupPipeline(queue, search, filter, limit)).toEqual(whole.slice(0, limit));
    }
  });

  it('keeps a service of the same name apart in each project', () => {
    const groups = groupPipeline([item('a', 'p1', 'api', 'done'), item('b', 'p2', 'api', 'done')], '', 'all');
    expect(groups.map((group) => group.services.map((service) => service.key))).toEqual([
      ['svc:p1/api'],
      ['svc:p2/api'],
    ]);
  });

  it('handles 5,000 items across many groups without quadratic work', () => {
    const many = Array.from({ length: 5000 }, (_, i) => item(`h${i}`, `p${i % 50}`, `s${i % 7}`, 'queued'));
    const started = performance.now();
    for (let round = 0; round < 20; round += 1) groupPipeline(many, 'h', 'queued');
    const groups = groupPipeline(many, '', 'all');
    expect(performance.now() - started).toBeLessThan(1000);
    expect(groups).toHaveLength(50);
    expect(groups.reduce((sum, group) => sum + group.count, 0)).toBe(5000);
  });
});

describe('pipeline rows', () => {
  const groups = groupPipeline(queue.slice(0, 4), '', 'all');
  const rowKeys = (collapsed: Record<string, boolean>) =>
    pipelineRows(groups, collapsedKeys(collapsed)).map((row) => row.key);

  it.each<[string, Record<string, boolean>, string[]]>([
    [
      'all expanded',
      {},
      [
        'proj:shop',
        'svc:shop/web',
        'item:h1',
        'item:h4',
        'svc:shop/api',
        'item:h3',
        'proj:atlas',
        'svc:atlas/API',
        'item:h2',
      ],
    ],
    [
      'a collapsed project hides its services',
      { 'proj:shop': true },
      ['proj:shop', 'proj:atlas', 'svc:atlas/API', 'item:h2'],
    ],
    [
      'a collapsed service hides only its items',
      { 'svc:shop/web': true },
      ['proj:shop', 'svc:shop/web', 'svc:shop/api', 'item:h3', 'proj:atlas', 'svc:atlas/API', 'item:h2'],
    ],
    [
      'a group toggled twice is expanded again',
      { 'proj:shop': false },
      [
        'proj:shop',
        'svc:shop/web',
        'item:h1',
        'item:h4',
        'svc:shop/api',
        'item:h3',
        'proj:atlas',
        'svc:atlas/API',
        'item:h2',
      ],
    ],
  ])('%s', (_case, collapsed, keys) => {
    expect(rowKeys(collapsed)).toEqual(keys);
  });

  it('marks the collapsed rows and counts a group by its kept items', () => {
    const [project, service] = pipelineRows(groups, new Set(['svc:shop/web']));
    expect(project).toMatchObject({ kind: 'project', count: 3, collapsed: false });
    expect(service).toMatchObject({ kind: 'service', service: 'web', count: 2, collapsed: true });
  });
});

describe('pipeline footer and item rows', () => {
  it('counts by phase and ignores phases it does not know', () => {
    const odd = { ...item('x', 'p', 's', 'queued'), phase: 'archived' } as unknown as QueueItem;
    expect(phaseCounts([...queue, odd])).toEqual({ queued: 1, blocked: 3, running: 1, done: 1, failed: 1 });
  });

  it.each<[string, QueueItem, string | null]>([
    ['a blocked item with a blocker', item('a', 'p', 's', 'blocked', { blocked_by: 'b' }), 'b'],
    ['a blocked item without one', item('a', 'p', 's', 'blocked'), null],
    ['a queued item that names a blocker', item('a', 'p', 's', 'queued', { blocked_by: 'b' }), null],
  ])('waiting-on line for %s', (_case, queued, expected) => {
    expect(waitingOn(queued)).toBe(expected);
  });

  it.each<[string, QueueItem, string | null]>([
    ['with a latest run selects its session', item('a', 'p', 's', 'done', { latest_run: { session_id: 'S1' } }), 'S1'],
    ['that never ran selects no session', item('a', 'p', 's', 'queued', { latest_run: null }), null],
    ['without the field selects no session', item('a', 'p', 's', 'queued'), null],
  ])('an item %s', (_case, clicked, session) => {
    expect(selectionFor(clicked)).toEqual({ selectedHandoff: 'a', selectedSession: session, centerView: 'handoff' });
  });
});

// The Pipeline column's rules: which handoffs the search and the phase tab keep, how the kept ones group by
// project and service, which rows a partly collapsed tree shows, and the footer's counts. Everything is a pure
// function of its inputs so the column can memoise each step and hand the rows to a virtualised list.

import type { HandoffPhase, QueueItem } from '../../api/types';
import type { StatusFilter } from '../../state';

export const PHASE_TABS: readonly { key: StatusFilter; label: string }[] = [
  { key: 'all', label: 'All' },
  { key: 'queued', label: 'Queued' },
  { key: 'blocked', label: 'Blocked' },
  { key: 'running', label: 'Running' },
  { key: 'done', label: 'Done' },
  { key: 'failed', label: 'Failed' },
];

export interface ServiceGroup {
  key: string;
  project: string;
  service: string;
  items: QueueItem[];
}

export interface ProjectGroup {
  key: string;
  project: string;
  /** Kept items in all of the project's services. */
  count: number;
  services: ServiceGroup[];
}

export const projectGroupKey = (project: string): string => `proj:${project}`;
export const serviceGroupKey = (project: string, service: string): string => `svc:${project}/${service}`;

/** A predicate for the search box: the slug, service or project contains the text, ignoring case. */
export function searchMatcher(search: string): (item: QueueItem) => boolean {
  const needle = search.toLowerCase();
  if (!needle) return () => true;
  return (item) =>
    item.slug.toLowerCase().includes(needle) ||
    item.service.toLowerCase().includes(needle) ||
    item.project.toLowerCase().includes(needle);
}

/**
 * Filters and groups in one pass: projects and, inside each, services in the order they first appear among the
 * kept items; items keep the order received. With a `projectLimit`, only the first that many projects are grouped,
 * exactly as they are in the whole grouping, so a long list can be drawn top first and filled in below.
 */
export function groupPipeline(
  items: readonly QueueItem[],
  search: string,
  filter: StatusFilter,
  projectLimit = Infinity,
): ProjectGroup[] {
  const matches = searchMatcher(search);
  const projects = new Map<string, ProjectGroup>();
  const services = new Map<string, ServiceGroup>();
  for (const item of items) {
    if (filter !== 'all' && item.phase !== filter) continue;
    let project = projects.get(item.project);
    if (!project && projects.size >= projectLimit) continue;
    if (!matches(item)) continue;
    if (!project) {
      project = { key: projectGroupKey(item.project), project: item.project, count: 0, services: [] };
      projects.set(item.project, project);
    }
    const key = serviceGroupKey(item.project, item.service);
    let service = services.get(key);
    if (!service) {
      service = { key, project: item.project, service: item.service, items: [] };
      services.set(key, service);
      project.services.push(service);
    }
    project.count += 1;
    service.items.push(item);
  }
  return [...projects.values()];
}

/** The keys of the collapsed groups in the store's persisted record; a key set to false is expanded again. */
export function collapsedKeys(collapsedGroups: Readonly<Record<string, boolean>>): ReadonlySet<string> {
  return new Set(Object.keys(collapsedGroups).filter((key) => collapsedGroups[key]));
}

export type PipelineRow =
  | { kind: 'project'; key: string; project: string; count: number; collapsed: boolean }
  | { kind: 'service'; key: string; project: string; service: string; count: number; collapsed: boolean }
  | { kind: 'item'; key: string; item: QueueItem };

/** The rows the column draws, top to bottom: a collapsed group shows its own row but none of its contents. */
export function pipelineRows(groups: readonly ProjectGroup[], collapsed: ReadonlySet<string>): PipelineRow[] {
  const rows: PipelineRow[] = [];
  for (const group of groups) {
    const projectCollapsed = collapsed.has(group.key);
    rows.push({
      kind: 'project',
      key: group.key,
      project: group.project,
      count: group.count,
      collapsed: projectCollapsed,
    });
    if (projectCollapsed) continue;
    for (const service of group.services) {
      const serviceCollapsed = collapsed.has(service.key);
      rows.push({
        kind: 'service',
        key: service.key,
        project: service.project,
        service: service.service,
        count: service.items.length,
        collapsed: serviceCollapsed,
      });
      if (serviceCollapsed) continue;
      for (const item of service.items) rows.push({ kind: 'item', key: `item:${item.id}`, item });
    }
  }
  return rows;
}

export type PhaseCounts = Record<HandoffPhase, number>;

/** The footer's numbers, over every item whatever the search and tab; phases the footer does not know are skipped. */
export function phaseCounts(items: readonly QueueItem[]): PhaseCounts {
  const counts: PhaseCounts = { queued: 0, blocked: 0, running: 0, done: 0, failed: 0 };
  for (const item of items) {
    if (Object.hasOwn(counts, item.phase)) counts[item.phase] += 1;
  }
  return counts;
}

/** The "waiting on" line under a blocked item, or null when there is none to show. */
export function waitingOn(item: QueueItem): string | null {
  return item.phase === 'blocked' && item.blocked_by ? item.blocked_by : null;
}

/** What clicking an item selects: the handoff, its latest run's session (a queued one has none), the handoff view. */
export function selectionFor(item: QueueItem): {
  selectedHandoff: string;
  selectedSession: string | null;
  centerView: 'handoff';
} {
  return { selectedHandoff: item.id, selectedSession: item.latest_run?.session_id ?? null, centerView: 'handoff' };
}

import { useCallback, useDeferredValue, useEffect, useMemo, useState } from 'react';
import { keptLast, useQueue } from '../../api';
import type { QueueItem } from '../../api/types';
import { Icon, SubTabs } from '../../shared';
import { useUIStore, type StatusFilter } from '../../state';
import {
  collapsedKeys,
  groupPipeline,
  PHASE_TABS,
  phaseCounts,
  pipelineRows,
  selectionFor,
  type PipelineRow,
  type ProjectGroup,
} from '../../domains/sessions';
import { ItemRow, pipelineRowHeight, ProjectRow, ServiceRow } from './PipelineRow';
import { SidePanel } from './SidePanel';
import { VirtualRows } from './VirtualRows';
import './PipelinePanel.css';

const rowKey = (row: PipelineRow): string => row.key;

/** Projects grouped in the first pass over a list: usually enough to fill the column. */
const FIRST_PROJECTS = 2;
/** Each later pass groups this many times as many projects as the one before. */
const PROJECTS_GROWTH = 4;

// The last whole grouping the column drew, kept across its mounts: coming back to the screen over the same list
// draws it whole at once instead of in passes again.
const lastWhole = keptLast<[items: readonly QueueItem[], search: string, filter: StatusFilter], ProjectGroup[]>();

/** The command centre's left column: every handoff the service knows, searchable, filtered by phase, grouped. */
export function PipelinePanel() {
  const collapsed = useUIStore((state) => state.leftCollapsed);
  const setLeftCollapsed = useUIStore((state) => state.setLeftCollapsed);
  return (
    <SidePanel side="left" name="Pipeline" collapsed={collapsed} onExpand={() => setLeftCollapsed(false)}>
      <header className="pipeline-header">
        <h2 className="pipeline-title">Pipeline</h2>
        <button
          type="button"
          className="pipeline-icon-btn"
          title="Collapse"
          aria-label="Collapse"
          onClick={() => setLeftCollapsed(true)}
        >
          <Icon name="chevL" s={14} />
        </button>
      </header>
      <PipelineBody />
    </SidePanel>
  );
}

function PipelineBody() {
  const { items } = useQueue();
  const [search, setSearch] = useState('');
  // Typing stays responsive with thousands of handoffs: the list catches up with the box when React has time.
  const deferredSearch = useDeferredValue(search);
  const filter = useUIStore((state) => state.statusFilter);
  const setFilter = useUIStore((state) => state.setStatusFilter);
  const collapsedGroups = useUIStore((state) => state.collapsedGroups);
  const toggleGroup = useUIStore((state) => state.toggleGroup);
  const selectedHandoff = useUIStore((state) => state.selectedHandoff);

  // A list of thousands of handoffs is drawn top first and filled in below, one pass per task, so that no single
  // task groups and draws the whole of it while the column opens.
  const [projectLimit, setProjectLimit] = useState(() =>
    lastWhole.get(items, search, filter) ? Infinity : FIRST_PROJECTS,
  );
  const groups = useMemo(
    () => lastWhole.get(items, deferredSearch, filter) ?? groupPipeline(items, deferredSearch, filter, projectLimit),
    [items, deferredSearch, filter, projectLimit],
  );
  const moreToGroup = groups.length >= projectLimit;
  useEffect(() => {
    if (!moreToGroup) return;
    const timer = setTimeout(() => setProjectLimit((limit) => limit * PROJECTS_GROWTH), 0);
    return () => clearTimeout(timer);
  }, [moreToGroup, projectLimit]);
  useEffect(() => {
    if (!moreToGroup) lastWhole.set(groups, items, deferredSearch, filter);
  }, [moreToGroup, items, deferredSearch, filter, groups]);
  const rows = useMemo(() => pipelineRows(groups, collapsedKeys(collapsedGroups)), [groups, collapsedGroups]);
  const counts = useMemo(() => phaseCounts(items), [items]);

  const select = useCallback((item: QueueItem) => useUIStore.setState(selectionFor(item)), []);
  const renderRow = useCallback(
    (row: PipelineRow) => {
      switch (row.kind) {
        case 'project':
          return (
            <ProjectRow
              groupKey={row.key}
              name={row.project}
              count={row.count}
              collapsed={row.collapsed}
              onToggle={toggleGroup}
            />
          );
        case 'service':
          return (
            <ServiceRow
              groupKey={row.key}
              name={row.service}
              count={row.count}
              collapsed={row.collapsed}
              onToggle={toggleGroup}
            />
          );
        case 'item':
          return <ItemRow item={row.item} selected={row.item.id === selectedHandoff} onSelect={select} />;
      }
    },
    [toggleGroup, select, selectedHandoff],
  );

  return (
    <>
      <label className="pipeline-search">
        <Icon name="search" s={13} />
        <input
          type="search"
          value={search}
          placeholder="grep handoffs…"
          aria-label="Search handoffs"
          spellCheck={false}
          onChange={(event) => setSearch(event.target.value)}
        />
      </label>
      <SubTabs
        tabs={PHASE_TABS}
        active={filter}
        onChange={setFilter}
        label="Phase"
        className="pipeline-tabs"
        tabClassName="pipeline-tab"
      />
      {rows.length === 0 ? (
        <p className="pipeline-empty">No handoffs</p>
      ) : (
        <VirtualRows
          className="pipeline-list ql-scroll"
          label="Handoffs"
          rows={rows}
          heightOf={pipelineRowHeight}
          keyOf={rowKey}
          renderRow={renderRow}
        />
      )}
      <footer className="pipeline-footer" aria-label="Handoffs by phase">
        <span>{counts.queued} queued</span>
        <span className="pipeline-footer__blocked">{counts.blocked} blocked</span>
        <span className="pipeline-footer__running">{counts.running} running</span>
        <span className="pipeline-footer__done">{counts.done} done</span>
      </footer>
    </>
  );
}

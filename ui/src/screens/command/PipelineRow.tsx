import { memo } from 'react';
import type { QueueItem } from '../../api/types';
import { Badge, Dot, Icon } from '../../shared';
import { phaseBadge } from './badges';
import type { PipelineRow } from '../../domains/sessions';
import { waitingOn } from '../../domains/sessions';
import './PipelineRow.css';

// The three kinds of Pipeline row. Each is memoised on plain props, so a poll that brings the same data, or a
// change of selection, redraws only the rows it touches.

const ROW_HEIGHT: Readonly<Record<PipelineRow['kind'], number>> = { project: 32, service: 28, item: 44 };

/** Every row of a kind has one height, which is what lets the list window them without measuring. */
export const pipelineRowHeight = (row: PipelineRow): number => ROW_HEIGHT[row.kind];

interface GroupRowProps {
  groupKey: string;
  name: string;
  count: number;
  collapsed: boolean;
  onToggle: (groupKey: string) => void;
}

function GroupRow({
  kind,
  groupKey,
  name,
  count,
  collapsed,
  onToggle,
}: GroupRowProps & { kind: 'project' | 'service' }) {
  return (
    <button
      type="button"
      className={`pipeline-row pipeline-row--${kind}`}
      aria-expanded={!collapsed}
      tabIndex={-1}
      onClick={() => onToggle(groupKey)}
    >
      <Icon name={collapsed ? 'chevR' : 'chevD'} s={11} />
      <Icon name={kind === 'project' ? 'folder' : 'cube'} s={kind === 'project' ? 13 : 12} />
      <span className="pipeline-row__name">{name}</span>
      <span className="pipeline-row__count">{count}</span>
    </button>
  );
}

export const ProjectRow = memo(function ProjectRow(props: GroupRowProps) {
  return <GroupRow kind="project" {...props} />;
});

export const ServiceRow = memo(function ServiceRow(props: GroupRowProps) {
  return <GroupRow kind="service" {...props} />;
});

interface ItemRowProps {
  item: QueueItem;
  selected: boolean;
  onSelect: (item: QueueItem) => void;
}

export const ItemRow = memo(function ItemRow({ item, selected, onSelect }: ItemRowProps) {
  const badge = phaseBadge(item.phase);
  const blocker = waitingOn(item);
  return (
    <button
      type="button"
      className={`pipeline-row pipeline-row--item${selected ? ' pipeline-row--selected' : ''}`}
      aria-current={selected ? 'true' : undefined}
      tabIndex={-1}
      onClick={() => onSelect(item)}
    >
      <Dot tone={badge.tone} />
      <span className="pipeline-item__text">
        <span className="pipeline-item__slug">{item.slug}</span>
        {blocker && (
          <span className="pipeline-item__waiting">
            waiting on <span className="pipeline-item__blocker">{blocker}</span>
          </span>
        )}
      </span>
      {item.tier && <span className="pipeline-item__tier">{item.tier}</span>}
      <Badge tone={badge.tone}>{badge.text}</Badge>
    </button>
  );
});

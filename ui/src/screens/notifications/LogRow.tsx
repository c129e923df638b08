import type { ReactNode } from 'react';
import type { InboxItem } from '../../api';
import { Badge, Icon } from '../../shared';
import { serviceText, timeOfDay, typeBadge } from '../../domains/inbox';

function Field({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div>
      <div className="inbox-log-row-label">{label}</div>
      {children}
    </div>
  );
}

function Chip({ children }: { children: ReactNode }) {
  return <span className="inbox-log-row-chip">{children}</span>;
}

interface LogRowProps {
  item: InboxItem;
  expanded: boolean;
  onToggle: () => void;
  onMarkRead: () => void;
  onRemove: () => void;
}

export function LogRow({ item, expanded, onToggle, onMarkRead, onRemove }: LogRowProps) {
  const badge = typeBadge(item.type);
  return (
    <div role="rowgroup" className={item.read ? 'inbox-log-row' : 'inbox-log-row is-unread'}>
      <div role="row" className="inbox-log-grid inbox-log-row-line" onClick={onToggle}>
        <span role="cell">
          <button
            type="button"
            aria-label="Details"
            aria-expanded={expanded}
            className="ql-bare-button inbox-log-row-chevron"
            onClick={(event) => {
              event.stopPropagation();
              onToggle();
            }}
          >
            <Icon name="chevR" s={12} />
          </button>
        </span>
        <span role="cell">
          <Badge tone={badge.tone}>{badge.text}</Badge>
        </span>
        <span role="cell" className="inbox-log-row-time">
          {timeOfDay(item.created_at)}
        </span>
        <span role="cell" className="inbox-log-row-service">
          {serviceText(item)}
        </span>
        <span role="cell" className="inbox-log-row-message">
          {item.body}
        </span>
        <span role="cell">
          <button
            type="button"
            aria-label="Remove"
            className="ql-bare-button inbox-log-row-remove"
            onClick={(event) => {
              event.stopPropagation();
              onRemove();
            }}
          >
            <Icon name="x" s={12} />
          </button>
        </span>
      </div>
      {expanded && (
        <div role="row">
          <div role="cell" className="inbox-log-row-detail">
            <Field label="Message">
              <div className="inbox-log-row-text">{item.title}</div>
            </Field>
            <Field label="Timestamp">
              <div className="inbox-log-row-timestamp">{item.created_at}</div>
            </Field>
            {item.project && (
              <Field label="Project">
                <div className="inbox-log-row-value">{item.project}</div>
              </Field>
            )}
            {item.service && (
              <Field label="Service">
                <div className="inbox-log-row-value">{item.service}</div>
              </Field>
            )}
            <div className="inbox-log-row-chips">
              {item.project && <Chip>{item.project}</Chip>}
              <Chip>{badge.text.toLowerCase()}</Chip>
              {!item.read && (
                <button type="button" className="ql-bare-button inbox-log-row-mark-read" onClick={onMarkRead}>
                  Mark read
                </button>
              )}
            </div>
          </div>
        </div>
      )}
    </div>
  );
}

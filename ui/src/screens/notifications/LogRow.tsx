import type { ReactNode } from 'react';
import type { InboxItem } from '../../api';
import { Badge, btn, Icon } from '../../shared';
import { serviceText, timeOfDay, typeBadge } from '../../domains/inbox';

export const LOG_GRID = '28px 90px 80px 160px 1fr 32px';
const ellipsis = { overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' } as const;
const monoBox = { fontFamily: 'var(--font-mono)', fontSize: 11, padding: '8px 10px', borderRadius: 7, background: 'var(--bg)', border: '1px solid var(--border)', color: 'var(--text)', whiteSpace: 'pre-wrap', wordBreak: 'break-word' } as const;

function Field({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div>
      <div style={{ marginBottom: 4, fontSize: 10, fontWeight: 600, color: 'var(--text-3)' }}>{label}</div>
      {children}
    </div>
  );
}

function Chip({ children }: { children: ReactNode }) {
  return (
    <span style={{ padding: '2px 8px', borderRadius: 10, border: '1px solid var(--border-2)', fontSize: 10, fontFamily: 'var(--font-mono)', color: 'var(--text-2)' }}>
      {children}
    </span>
  );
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
    <div role="rowgroup" style={{ borderBottom: '1px solid var(--border)', background: item.read ? 'transparent' : 'var(--accent-soft)' }}>
      <div
        role="row"
        aria-expanded={expanded}
        onClick={onToggle}
        style={{ display: 'grid', gridTemplateColumns: LOG_GRID, gap: 10, alignItems: 'center', padding: '8px 12px', cursor: 'pointer', fontSize: 11.5 }}
      >
        <span style={{ color: 'var(--text-3)', transform: expanded ? 'rotate(90deg)' : 'none', display: 'inline-flex' }}>
          <Icon name="chevR" s={12} />
        </span>
        <span role="cell">
          <Badge tone={badge.tone}>{badge.text}</Badge>
        </span>
        <span role="cell" style={{ fontFamily: 'var(--font-mono)', color: 'var(--text-2)' }}>{timeOfDay(item.created_at)}</span>
        <span role="cell" style={{ ...ellipsis, color: 'var(--text-2)' }}>{serviceText(item)}</span>
        <span role="cell" style={{ ...ellipsis, color: 'var(--text)' }}>{item.body}</span>
        <button
          type="button"
          aria-label="Remove"
          onClick={(event) => {
            event.stopPropagation();
            onRemove();
          }}
          style={{ ...btn, display: 'grid', placeItems: 'center' }}
        >
          <Icon name="x" s={12} />
        </button>
      </div>
      {expanded && (
        <div style={{ display: 'grid', gap: 12, padding: '4px 16px 16px 50px' }}>
          <Field label="Message">
            <div style={monoBox}>{item.title}</div>
          </Field>
          <Field label="Timestamp">
            <div style={{ fontFamily: 'var(--font-mono)', fontSize: 11, color: 'var(--text-2)' }}>{item.created_at}</div>
          </Field>
          {item.project && (
            <Field label="Project">
              <div style={{ fontSize: 11.5, color: 'var(--text)' }}>{item.project}</div>
            </Field>
          )}
          {item.service && (
            <Field label="Service">
              <div style={{ fontSize: 11.5, color: 'var(--text)' }}>{item.service}</div>
            </Field>
          )}
          <div style={{ display: 'flex', alignItems: 'center', gap: 6 }}>
            {item.project && <Chip>{item.project}</Chip>}
            <Chip>{badge.text.toLowerCase()}</Chip>
            {!item.read && (
              <button
                type="button"
                onClick={onMarkRead}
                style={{ ...btn, marginLeft: 'auto', padding: '4px 10px', borderRadius: 7, border: '1px solid var(--accent-line)', color: 'var(--accent)', fontSize: 11 }}
              >
                Mark read
              </button>
            )}
          </div>
        </div>
      )}
    </div>
  );
}

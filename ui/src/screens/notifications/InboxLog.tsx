import { useState } from 'react';
import { deleteInboxItem, markInboxAllRead, markInboxRead, useInbox, type InboxItem, type InboxItemId } from '../../api';
import { btn, card, inputStyle } from '../../shared';
import { countText, READ_FILTERS, shownItems, type ReadFilter } from '../../domains/inbox';
import { LOG_GRID, LogRow } from './LogRow';

const COLUMNS = ['', 'Type', 'Time', 'Service', 'Message', ''];

/** The whole inbox as a searchable log. Changes made here show at once; the bell's count follows at the next poll. */
export function InboxLog() {
  const { inbox, mutate } = useInbox();
  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState<ReadFilter>('all');
  const [expanded, setExpanded] = useState<string | null>(null);

  const items = inbox?.items ?? [];
  const shown = shownItems(items, filter, search);
  const change = (edit: (items: InboxItem[]) => InboxItem[]) =>
    void mutate((current) => current && { ...current, items: edit(current.items) }, { revalidate: false });
  // The log follows a request once it completed, whatever its status; a request that cannot be sent changes nothing.
  const thenLocally = (request: Promise<void>, edit: (items: InboxItem[]) => InboxItem[]) =>
    void request.then(() => change(edit), () => undefined);
  const sameId = (id: InboxItemId) => (item: InboxItem) => String(item.id) === String(id);

  return (
    <section aria-label="Logs">
      <div style={{ display: 'flex', alignItems: 'baseline', gap: 10, marginBottom: 10 }}>
        <h2 style={{ margin: 0, fontSize: 13, fontWeight: 700, color: 'var(--text-hi)' }}>Logs</h2>
        <span style={{ flex: 1, fontSize: 11, color: 'var(--text-3)' }}>{countText(shown.length, items.length)}</span>
        {items.some((item) => !item.read) && (
          <button
            type="button"
            style={{ ...btn, fontSize: 11, color: 'var(--accent)' }}
            onClick={() => thenLocally(markInboxAllRead(), (all) => all.map((item) => ({ ...item, read: true })))}
          >
            Mark all read
          </button>
        )}
      </div>
      <div style={{ display: 'flex', gap: 10, marginBottom: 10 }}>
        <input
          type="search"
          aria-label="Search notifications"
          placeholder="Search by message or service..."
          value={search}
          onChange={(event) => setSearch(event.target.value)}
          style={{ ...inputStyle, flex: 1 }}
        />
        <div role="radiogroup" aria-label="Read filter" style={{ display: 'flex', border: '1px solid var(--border)', borderRadius: 8, overflow: 'hidden' }}>
          {READ_FILTERS.map(({ value, label }) => (
            <button
              key={value}
              type="button"
              role="radio"
              aria-checked={filter === value}
              onClick={() => setFilter(value)}
              style={{
                ...btn,
                padding: '5px 12px',
                fontSize: 11,
                background: filter === value ? 'var(--accent-soft)' : 'transparent',
                color: filter === value ? 'var(--accent)' : 'var(--text-3)',
              }}
            >
              {label}
            </button>
          ))}
        </div>
      </div>
      <div role="table" aria-label="Notifications log" style={{ ...card, overflow: 'hidden' }}>
        <div
          role="row"
          style={{
            display: 'grid',
            gridTemplateColumns: LOG_GRID,
            gap: 10,
            padding: '8px 12px',
            borderBottom: '1px solid var(--border)',
            fontFamily: 'var(--font-mono)',
            fontSize: 9.5,
            textTransform: 'uppercase',
            letterSpacing: 0.6,
            color: 'var(--text-3)',
          }}
        >
          {COLUMNS.map((caption, index) => (
            <span key={index} role="columnheader">
              {caption}
            </span>
          ))}
        </div>
        {shown.length === 0 ? (
          <div style={{ padding: '28px 0', textAlign: 'center', fontSize: 12, color: 'var(--text-3)' }}>No notifications</div>
        ) : (
          shown.map((item) => (
            <LogRow
              key={String(item.id)}
              item={item}
              expanded={expanded === String(item.id)}
              onToggle={() => setExpanded(expanded === String(item.id) ? null : String(item.id))}
              onMarkRead={() =>
                thenLocally(markInboxRead([item.id]), (all) => all.map((one) => (sameId(item.id)(one) ? { ...one, read: true } : one)))
              }
              onRemove={() => thenLocally(deleteInboxItem(item.id), (all) => all.filter((one) => !sameId(item.id)(one)))}
            />
          ))
        )}
      </div>
    </section>
  );
}

import { useState } from 'react';
import {
  deleteInboxItem,
  markInboxAllRead,
  markInboxRead,
  useInbox,
  type InboxItem,
  type InboxItemId,
} from '../../api';
import { countText, READ_FILTERS, shownItems, type ReadFilter } from '../../domains/inbox';
import { LogRow } from './LogRow';
import { moveFocusWithArrows, rovingTabIndex } from '../../shared';

// The first and last columns hold the details and remove buttons: their headings are read, not shown.
const COLUMNS = ['Details', 'Type', 'Time', 'Service', 'Message', 'Remove'];
const UNSEEN_HEADINGS = new Set([0, COLUMNS.length - 1]);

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
    void request.then(
      () => change(edit),
      () => undefined,
    );
  const sameId = (id: InboxItemId) => (item: InboxItem) => String(item.id) === String(id);

  return (
    <section aria-label="Logs">
      <div className="inbox-log-top">
        <h2 className="inbox-log-title">Logs</h2>
        <span className="inbox-log-count">{countText(shown.length, items.length)}</span>
        {items.some((item) => !item.read) && (
          <button
            type="button"
            className="ql-bare-button inbox-log-all-read"
            onClick={() => thenLocally(markInboxAllRead(), (all) => all.map((item) => ({ ...item, read: true })))}
          >
            Mark all read
          </button>
        )}
      </div>
      <div className="inbox-log-tools">
        <input
          type="search"
          aria-label="Search notifications"
          placeholder="Search by message or service..."
          value={search}
          onChange={(event) => setSearch(event.target.value)}
          className="ql-input inbox-log-search"
        />
        <div
          role="radiogroup"
          aria-label="Read filter"
          className="inbox-log-filters"
          onKeyDown={(event) => moveFocusWithArrows(event, '[role=radio]', 'both', true)}
        >
          {READ_FILTERS.map(({ value, label }) => (
            <button
              key={value}
              type="button"
              role="radio"
              aria-checked={filter === value}
              tabIndex={rovingTabIndex(filter === value)}
              className="ql-bare-button inbox-log-filter"
              onClick={() => setFilter(value)}
            >
              {label}
            </button>
          ))}
        </div>
      </div>
      <div role="table" aria-label="Notifications log" className="ql-card inbox-log-table">
        <div role="row" className="inbox-log-grid inbox-log-columns">
          {COLUMNS.map((caption, index) => (
            <span key={index} role="columnheader">
              {UNSEEN_HEADINGS.has(index) ? <span className="ql-visually-hidden">{caption}</span> : caption}
            </span>
          ))}
        </div>
        {shown.length === 0 ? (
          <div role="row">
            <div role="cell" className="inbox-log-empty">
              No notifications
            </div>
          </div>
        ) : (
          shown.map((item) => (
            <LogRow
              key={String(item.id)}
              item={item}
              expanded={expanded === String(item.id)}
              onToggle={() => setExpanded(expanded === String(item.id) ? null : String(item.id))}
              onMarkRead={() =>
                thenLocally(markInboxRead([item.id]), (all) =>
                  all.map((one) => (sameId(item.id)(one) ? { ...one, read: true } : one)),
                )
              }
              onRemove={() =>
                thenLocally(deleteInboxItem(item.id), (all) => all.filter((one) => !sameId(item.id)(one)))
              }
            />
          ))
        )}
      </div>
    </section>
  );
}

import { useEffect, useState } from 'react';
import type { InboxItem } from '../api';
import { btn, Icon } from '../shared';
import { ageText, typeTile, whereText } from '../domains/inbox';

const AGE_REFRESH_MS = 30000;

function useNow(): number {
  const [now, setNow] = useState(Date.now);
  useEffect(() => {
    const timer = setInterval(() => setNow(Date.now()), AGE_REFRESH_MS);
    return () => clearInterval(timer);
  }, []);
  return now;
}

function TypeTile({ type }: { type: string }) {
  const { icon, colour } = typeTile(type);
  return (
    <span
      data-tile={icon}
      style={{
        flex: 'none',
        display: 'grid',
        placeItems: 'center',
        width: 28,
        height: 28,
        borderRadius: 8,
        color: colour,
        background: `color-mix(in srgb, ${colour} 15%, transparent)`,
      }}
    >
      <Icon name={icon} s={14} />
    </span>
  );
}

function ItemRow({ item, now, onClick }: { item: InboxItem; now: number; onClick: () => void }) {
  const where = whereText(item);
  return (
    <button
      type="button"
      onClick={onClick}
      style={{
        display: 'flex',
        gap: 10,
        width: '100%',
        padding: '10px 14px',
        border: 'none',
        borderBottom: '1px solid var(--border)',
        background: 'var(--accent-soft)',
        textAlign: 'left',
        cursor: 'pointer',
        color: 'var(--text)',
      }}
    >
      <TypeTile type={item.type} />
      <span style={{ flex: 1, minWidth: 0 }}>
        <span style={{ display: 'flex', gap: 8, alignItems: 'baseline' }}>
          <span style={{ flex: 1, minWidth: 0, overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap', fontSize: 12, fontWeight: 600, color: 'var(--text-hi)' }}>
            {item.title}
          </span>
          <span style={{ flex: 'none', fontSize: 10, color: 'var(--text-3)' }}>{ageText(item.created_at, now)}</span>
        </span>
        <span
          style={{
            display: '-webkit-box',
            WebkitLineClamp: 2,
            WebkitBoxOrient: 'vertical',
            overflow: 'hidden',
            marginTop: 2,
            fontSize: 11,
            color: 'var(--text-2)',
          }}
        >
          {item.body}
        </span>
        {where && <span style={{ display: 'block', marginTop: 3, fontSize: 10, fontFamily: 'var(--font-mono)', color: 'var(--text-3)' }}>{where}</span>}
      </span>
    </button>
  );
}

function Empty({ icon, colour, text }: { icon: string; colour: string; text: string }) {
  return (
    <div style={{ display: 'grid', placeItems: 'center', gap: 8, padding: '36px 0', color: colour, fontSize: 12 }}>
      <Icon name={icon} s={22} />
      <span style={{ color: 'var(--text-3)' }}>{text}</span>
    </div>
  );
}

interface InboxDropdownProps {
  items: readonly InboxItem[];
  unread: number;
  onItem: (item: InboxItem) => void;
  onAllRead: () => void;
}

/** The bell's list of unread notifications. */
export function InboxDropdown({ items, unread, onItem, onAllRead }: InboxDropdownProps) {
  const now = useNow();
  const unreadItems = items.filter((item) => !item.read);
  let body;
  if (items.length === 0) body = <Empty icon="bell" colour="var(--text-3)" text="No notifications" />;
  else if (unread <= 0 || unreadItems.length === 0) body = <Empty icon="check" colour="var(--ok)" text="All caught up" />;
  else body = unreadItems.map((item) => <ItemRow key={String(item.id)} item={item} now={now} onClick={() => onItem(item)} />);

  return (
    <div
      role="dialog"
      aria-label="Notifications"
      style={{
        position: 'absolute',
        top: 'calc(100% + 6px)',
        right: 0,
        zIndex: 50,
        display: 'flex',
        flexDirection: 'column',
        width: 360,
        maxHeight: 480,
        background: 'var(--elev)',
        border: '1px solid var(--border-2)',
        borderRadius: 11,
        boxShadow: 'var(--shadow)',
        overflow: 'hidden',
      }}
    >
      <div style={{ display: 'flex', alignItems: 'center', padding: '12px 14px', borderBottom: '1px solid var(--border)' }}>
        <span style={{ flex: 1, fontSize: 12.5, fontWeight: 700, color: 'var(--text-hi)' }}>Notifications</span>
        {unread > 0 && (
          <button type="button" onClick={onAllRead} style={{ ...btn, fontSize: 11, color: 'var(--accent)' }}>
            Mark all read
          </button>
        )}
      </div>
      <div className="ql-scroll" style={{ flex: 1, minHeight: 0 }}>
        {body}
      </div>
    </div>
  );
}

import { useEffect, useRef, useState, type CSSProperties } from 'react';
import type { InboxItem } from '../api';
import { Icon, useLayer } from '../shared';
import { ageText, typeTile, whereText } from '../domains/inbox';
import './InboxDropdown.css';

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
    <span data-tile={icon} className="inbox-dropdown-tile" style={{ '--tile-colour': colour } as CSSProperties}>
      <Icon name={icon} s={14} />
    </span>
  );
}

function ItemRow({ item, now, onClick }: { item: InboxItem; now: number; onClick: () => void }) {
  const where = whereText(item);
  return (
    <button type="button" className="inbox-dropdown-item" onClick={onClick}>
      <TypeTile type={item.type} />
      <span className="inbox-dropdown-item-text">
        <span className="inbox-dropdown-item-head">
          <span className="inbox-dropdown-item-title">{item.title}</span>
          <span className="inbox-dropdown-item-age">{ageText(item.created_at, now)}</span>
        </span>
        <span className="inbox-dropdown-item-body">{item.body}</span>
        {where && <span className="inbox-dropdown-item-where">{where}</span>}
      </span>
    </button>
  );
}

/** An empty list: its icon grey, or green when everything has been read. */
function Empty({ icon, ok = false, text }: { icon: string; ok?: boolean; text: string }) {
  return (
    <div className={ok ? 'inbox-dropdown-empty is-ok' : 'inbox-dropdown-empty'}>
      <Icon name={icon} s={22} />
      <span className="inbox-dropdown-empty-text">{text}</span>
    </div>
  );
}

interface InboxDropdownProps {
  items: readonly InboxItem[];
  unread: number;
  onItem: (item: InboxItem) => void;
  onAllRead: () => void;
  onClose: () => void;
}

/** The bell's list of unread notifications. */
export function InboxDropdown({ items, unread, onItem, onAllRead, onClose }: InboxDropdownProps) {
  const now = useNow();
  const own = useRef<HTMLDivElement>(null);
  useLayer(own, onClose, false);
  const unreadItems = items.filter((item) => !item.read);
  let body;
  if (items.length === 0) body = <Empty icon="bell" text="No notifications" />;
  else if (unread <= 0 || unreadItems.length === 0) body = <Empty icon="check" ok text="All caught up" />;
  else
    body = unreadItems.map((item) => (
      <ItemRow key={String(item.id)} item={item} now={now} onClick={() => onItem(item)} />
    ));

  return (
    <div ref={own} role="dialog" aria-label="Notifications" className="inbox-dropdown" tabIndex={-1}>
      <div className="inbox-dropdown-head">
        <span className="inbox-dropdown-title">Notifications</span>
        {unread > 0 && (
          <button type="button" className="ql-bare-button inbox-dropdown-all-read" onClick={onAllRead}>
            Mark all read
          </button>
        )}
      </div>
      <div className="ql-scroll inbox-dropdown-list">{body}</div>
    </div>
  );
}

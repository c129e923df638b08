import { Icon } from '../shared';

/** Slot of the inbox bell at the right end of the top bar; the inbox fills it in. */
export function InboxBell() {
  return (
    <span aria-label="Inbox" style={{ display: 'grid', placeItems: 'center', width: 28, height: 28, color: 'var(--text-3)' }}>
      <Icon name="bell" s={15} />
    </span>
  );
}

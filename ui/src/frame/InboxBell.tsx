import { useEffect, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { markInboxAllRead, markInboxRead, useInbox, type InboxItem } from '../api';
import { isDesktopShell, notifyDesktop, onShellEvent } from '../native';
import { Icon } from '../shared';
import { useUIStore } from '../state';
import { playAlertSound } from './alertSound';
import {
  afterPoll,
  badgeText,
  desktopNotice,
  firstPollAfter,
  notifiedIds,
  useNotifiedStore,
  type PollMemory,
} from '../domains/inbox';
import { InboxDropdown } from './InboxDropdown';
import './InboxBell.css';

export const NOTIFICATIONS_SCREEN = '/settings/notifications';

/**
 * Follows the inbox for its whole life: sounds the alert, and while the window is not focused raises a desktop
 * notification for items not taken as new before, in this page or an earlier one.
 */
function useBellInbox() {
  const { inbox, mutate } = useInbox();
  const memory = useRef<PollMemory | null>(null);
  useEffect(() => {
    if (!inbox) return;
    const outcome = afterPoll(memory.current ?? firstPollAfter(notifiedIds()), inbox.items, inbox.unread);
    memory.current = outcome.memory;
    useNotifiedStore.getState().remember([...outcome.memory.unreadIds]);
    const { notifSound, notifDesktop } = useUIStore.getState();
    if (outcome.grew && notifSound) playAlertSound();
    const notice = desktopNotice(outcome.fresh);
    if (notice && notifDesktop && isDesktopShell && !document.hasFocus()) {
      notifyDesktop(notice.title, notice.body).catch(() => undefined);
    }
  }, [inbox]);
  return { inbox, poll: () => void mutate() };
}

export function InboxBell() {
  const { inbox, poll } = useBellInbox();
  const [open, setOpen] = useState(false);
  const bell = useRef<HTMLDivElement>(null);
  const navigate = useNavigate();

  useEffect(
    () => onShellEvent((event) => event === 'show-notifications' && navigate(NOTIFICATIONS_SCREEN)),
    [navigate],
  );

  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      if (!bell.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener('mousedown', onPress);
    return () => document.removeEventListener('mousedown', onPress);
  }, [open]);

  const unread = inbox?.unread ?? 0;
  const badge = badgeText(unread);
  const thenPoll = (request: Promise<void>) => void request.catch(() => undefined).then(poll);

  return (
    <div ref={bell} className="inbox-bell">
      <button
        type="button"
        aria-label={badge ? `Inbox, ${unread} unread` : 'Inbox'}
        aria-expanded={open}
        className="inbox-bell-button"
        onClick={() => setOpen(!open)}
      >
        <Icon name="bell" s={16} />
        {badge && (
          <span aria-hidden="true" className="inbox-bell-count">
            {badge}
          </span>
        )}
      </button>
      {open && (
        <InboxDropdown
          items={inbox?.items ?? []}
          unread={unread}
          onItem={(item: InboxItem) => thenPoll(markInboxRead([item.id]))}
          onAllRead={() => thenPoll(markInboxAllRead())}
          onClose={() => setOpen(false)}
        />
      )}
    </div>
  );
}

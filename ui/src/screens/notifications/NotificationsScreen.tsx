import { PageShell } from '../../shared';
import { useUIStore } from '../../state';
import { ChannelCard } from './ChannelCard';
import { InboxLog } from './InboxLog';
import { SwitchRow } from './SwitchRow';
import './notifications.css';

export function NotificationsScreen() {
  const { notifSound, setNotifSound, notifDesktop, setNotifDesktop } = useUIStore();
  return (
    <PageShell title="Notifications" description="Control which events trigger notifications." maxWidth={1100}>
      <div className="ql-card notifications-switches">
        <SwitchRow
          icon="bell"
          title="Play sound"
          hint="Alert sound when new notifications arrive"
          on={notifSound}
          onChange={setNotifSound}
        />
        <SwitchRow
          ruled
          icon="ext"
          title="Desktop notifications"
          hint="Show new notifications on the desktop while the window is in the background"
          on={notifDesktop}
          onChange={setNotifDesktop}
        />
      </div>
      <ChannelCard />
      <InboxLog />
    </PageShell>
  );
}

import { Icon, PageShell, Toggle, card } from '../../shared';
import { useUIStore } from '../../state';
import { ChannelCard } from './ChannelCard';
import { InboxLog } from './InboxLog';

function SettingRow({ icon, title, hint, on, onChange }: { icon: string; title: string; hint: string; on: boolean; onChange: (on: boolean) => void }) {
  return (
    <div style={{ display: 'flex', alignItems: 'center', gap: 12, padding: '14px 16px' }}>
      <span style={{ color: 'var(--text-3)' }}>
        <Icon name={icon} s={16} />
      </span>
      <div style={{ flex: 1, minWidth: 0 }}>
        <div style={{ fontSize: 12.5, fontWeight: 600, color: 'var(--text-hi)' }}>{title}</div>
        <div style={{ marginTop: 2, fontSize: 10.5, color: 'var(--text-3)' }}>{hint}</div>
      </div>
      <Toggle on={on} label={title} onChange={onChange} />
    </div>
  );
}

export function NotificationsScreen() {
  const notifSound = useUIStore((state) => state.notifSound);
  const setNotifSound = useUIStore((state) => state.setNotifSound);
  const notifDesktop = useUIStore((state) => state.notifDesktop);
  const setNotifDesktop = useUIStore((state) => state.setNotifDesktop);

  return (
    <PageShell title="Notifications" description="Control which events trigger notifications." maxWidth={1100}>
      <div style={{ ...card, marginBottom: 18 }}>
        <SettingRow icon="bell" title="Play sound" hint="Alert sound when new notifications arrive" on={notifSound} onChange={setNotifSound} />
        <div style={{ borderTop: '1px solid var(--border)' }}>
          <SettingRow
            icon="ext"
            title="Desktop notifications"
            hint="Show new notifications on the desktop while the window is in the background"
            on={notifDesktop}
            onChange={setNotifDesktop}
          />
        </div>
      </div>
      <ChannelCard />
      <InboxLog />
    </PageShell>
  );
}

import { PageShell } from '../../shared';
import { DangerZone } from './DangerZone';
import { LookCard } from './LookCard';
import { ProfileCard } from './ProfileCard';

export function AppearanceScreen() {
  return (
    <PageShell title="Appearance" description="Profile, theme, and schedule preferences.">
      <div style={{ display: 'grid', gridTemplateColumns: '1fr 1fr', gap: 14, alignItems: 'start' }}>
        <ProfileCard />
        <div style={{ display: 'grid', gap: 14 }}>
          <LookCard />
          <DangerZone />
        </div>
      </div>
    </PageShell>
  );
}

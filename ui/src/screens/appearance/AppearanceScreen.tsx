import { PageShell } from '../../shared';
import { DangerZone } from './DangerZone';
import { LookCard } from './LookCard';
import { ProfileCard } from './ProfileCard';
import './appearance.css';

export function AppearanceScreen() {
  return (
    <PageShell title="Appearance" description="Profile, theme, and schedule preferences.">
      <div className="appearance-grid">
        <ProfileCard />
        <div className="appearance-column">
          <LookCard />
          <DangerZone />
        </div>
      </div>
    </PageShell>
  );
}

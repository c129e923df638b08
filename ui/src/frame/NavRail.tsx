import { Icon } from '../shared';
import { useUIStore } from '../state';
import { AccountMenu } from './AccountMenu';
import { NavItem } from './NavItem';
import './NavRail.css';

export const RAIL_ENTRIES = [
  { label: 'Command', route: '/command', icon: 'command' },
  { label: 'Workspaces', route: '/workspaces', icon: 'folder' },
  { label: 'Orchestrator', route: '/orchestrator', icon: 'route' },
  { label: 'Locations', route: '/locations', icon: 'layers' },
  { label: 'Activity', route: '/activity', icon: 'activity' },
] as const;

export function NavRail() {
  const theme = useUIStore((state) => state.theme);
  const setTheme = useUIStore((state) => state.setTheme);
  const toggleLabel = theme === 'dark' ? 'Light mode' : 'Dark mode';

  return (
    <nav className="rail" aria-label="Main">
      <div className="rail-logo" aria-hidden="true">
        Qv
      </div>
      {RAIL_ENTRIES.map((entry) => (
        <NavItem key={entry.route} {...entry} />
      ))}
      <div className="rail-gap" />
      <NavItem route="/settings" icon="settings" label="Settings" />
      <button
        type="button"
        className="rail-item"
        aria-label={toggleLabel}
        onClick={() => setTheme(theme === 'dark' ? 'light' : 'dark')}
      >
        <Icon name={theme === 'dark' ? 'sun' : 'moon'} s={19} />
        <span className="tip">{toggleLabel}</span>
      </button>
      <AccountMenu />
    </nav>
  );
}

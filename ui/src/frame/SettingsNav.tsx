import { Link, Outlet, useLocation } from 'react-router';
import { Icon } from '../shared';
import { useUIStore } from '../state';
import { isActivePath } from './isActivePath';
import './SettingsNav.css';

export const SETTINGS_ENTRIES = [
  { label: 'Appearance', route: '/settings/appearance', icon: 'sun' },
  { label: 'Notifications', route: '/settings/notifications', icon: 'bell' },
  { label: 'Debug & Logs', route: '/settings/debug', icon: 'activity' },
] as const;

/** The settings pages' frame: their navigation, expanded or collapsed, beside the page. */
export function SettingsNav() {
  const collapsed = useUIStore((state) => state.settingsCollapsed);
  const setCollapsed = useUIStore((state) => state.setSettingsCollapsed);
  const path = useLocation().pathname;

  return (
    <div className="ql-page">
      {collapsed ? (
        <nav className="settings-nav collapsed" aria-label="Settings">
          <button type="button" className="settings-nav-toggle" aria-label="Expand settings" onClick={() => setCollapsed(false)}>
            <Icon name="panelL" s={15} />
          </button>
          <span className="settings-nav-vertical">Settings</span>
          {SETTINGS_ENTRIES.map((entry) => (
            <Link
              key={entry.route}
              to={entry.route}
              aria-label={entry.label}
              className={isActivePath(path, entry.route) ? 'settings-icon-link active' : 'settings-icon-link'}
              onClick={() => setCollapsed(false)}
            >
              <Icon name={entry.icon} s={14} />
              <span className="tip">{entry.label}</span>
            </Link>
          ))}
        </nav>
      ) : (
        <nav className="settings-nav" aria-label="Settings">
          <div className="settings-nav-head">
            Settings
            <button type="button" className="settings-nav-toggle" aria-label="Collapse settings" onClick={() => setCollapsed(true)}>
              <Icon name="chevL" s={15} />
            </button>
          </div>
          {SETTINGS_ENTRIES.map((entry) => (
            <Link
              key={entry.route}
              to={entry.route}
              className={isActivePath(path, entry.route) ? 'settings-entry active' : 'settings-entry'}
              aria-current={isActivePath(path, entry.route) ? 'page' : undefined}
            >
              <Icon name={entry.icon} s={14} />
              {entry.label}
            </Link>
          ))}
        </nav>
      )}
      <Outlet />
    </div>
  );
}

import { Link, Outlet, useLocation } from 'react-router';
import { screensAt } from '../app/screenTable';
import { Icon } from '../shared';
import { useUIStore } from '../state';
import { isActivePath } from './isActivePath';
import './SettingsNav.css';

/** The settings pages' frame: their navigation, expanded or collapsed, beside the page. */
export function SettingsNav() {
  const collapsed = useUIStore((state) => state.settingsCollapsed);
  const setCollapsed = useUIStore((state) => state.setSettingsCollapsed);
  const path = useLocation().pathname;

  return (
    <div className="ql-page">
      {collapsed ? (
        <nav className="settings-nav collapsed" aria-label="Settings">
          <button
            type="button"
            className="settings-nav-toggle"
            aria-label="Expand settings"
            onClick={() => setCollapsed(false)}
          >
            <Icon name="panelL" s={15} />
          </button>
          <span className="settings-nav-vertical">Settings</span>
          {screensAt('settings').map((entry) => (
            <Link
              key={entry.path}
              to={entry.path}
              aria-label={entry.title}
              className={isActivePath(path, entry.path) ? 'settings-icon-link active' : 'settings-icon-link'}
              onClick={() => setCollapsed(false)}
            >
              <Icon name={entry.icon} s={14} />
              <span className="tip">{entry.title}</span>
            </Link>
          ))}
        </nav>
      ) : (
        <nav className="settings-nav" aria-label="Settings">
          <div className="settings-nav-head">
            Settings
            <button
              type="button"
              className="settings-nav-toggle"
              aria-label="Collapse settings"
              onClick={() => setCollapsed(true)}
            >
              <Icon name="chevL" s={15} />
            </button>
          </div>
          {screensAt('settings').map((entry) => (
            <Link
              key={entry.path}
              to={entry.path}
              className={isActivePath(path, entry.path) ? 'settings-entry active' : 'settings-entry'}
              aria-current={isActivePath(path, entry.path) ? 'page' : undefined}
            >
              <Icon name={entry.icon} s={14} />
              {entry.title}
            </Link>
          ))}
        </nav>
      )}
      <Outlet />
    </div>
  );
}

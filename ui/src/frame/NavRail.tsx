import { screensAt, type ListedScreen } from '../app/screenTable';
import { Icon } from '../shared';
import { useUIStore } from '../state';
import { AccountMenu } from './AccountMenu';
import { NavItem } from './NavItem';
import './NavRail.css';

const railItem = (screen: ListedScreen) => (
  <NavItem key={screen.path} route={screen.path} icon={screen.icon} label={screen.title} />
);

export function NavRail() {
  const theme = useUIStore((state) => state.theme);
  const setTheme = useUIStore((state) => state.setTheme);
  const toggleLabel = theme === 'dark' ? 'Light mode' : 'Dark mode';

  return (
    <nav className="rail" aria-label="Main">
      <div className="rail-logo" aria-hidden="true">
        Qv
      </div>
      {screensAt('rail').map(railItem)}
      <div className="rail-gap" />
      {screensAt('railFoot').map(railItem)}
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

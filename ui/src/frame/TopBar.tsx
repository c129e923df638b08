import { ConnectivityIndicator } from './ConnectivityIndicator';
import { InboxBell } from './InboxBell';
import './TopBar.css';

export function TopBar() {
  return (
    <header className="top-bar">
      <ConnectivityIndicator />
      <InboxBell />
    </header>
  );
}

import { ConnectivityIndicator } from './ConnectivityIndicator';
import { InboxBell } from './InboxBell';

export function TopBar() {
  return (
    <header
      style={{
        display: 'flex',
        alignItems: 'center',
        justifyContent: 'flex-end',
        gap: 8,
        minHeight: 38,
        padding: '4px 12px',
        background: 'var(--panel)',
        borderBottom: '1px solid var(--border)',
      }}
    >
      <ConnectivityIndicator />
      <InboxBell />
    </header>
  );
}

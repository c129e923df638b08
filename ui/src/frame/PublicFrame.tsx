import { Outlet } from 'react-router';
import { ConnectivityIndicator } from './ConnectivityIndicator';

/** The frame of the signed-out pages: the page centred in the window, connectivity at the top right. */
export function PublicFrame() {
  return (
    <div
      style={{
        position: 'relative',
        display: 'flex',
        flexDirection: 'column',
        alignItems: 'center',
        justifyContent: 'center',
        height: '100%',
        padding: 24,
        background: 'var(--bg)',
      }}
    >
      <div style={{ position: 'absolute', top: 12, right: 16 }}>
        <ConnectivityIndicator />
      </div>
      <Outlet />
    </div>
  );
}

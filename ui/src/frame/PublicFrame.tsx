import { Outlet } from 'react-router';
import { ConnectivityIndicator } from './ConnectivityIndicator';
import './PublicFrame.css';

/** The frame of the signed-out pages: the page centred in the window, connectivity at the top right. */
export function PublicFrame() {
  return (
    <main className="public-frame">
      <div className="public-frame-connectivity">
        <ConnectivityIndicator />
      </div>
      <Outlet />
    </main>
  );
}

import { Navigate, Outlet } from 'react-router';
import { CommandPalette } from '../palette/CommandPalette';
import { useAuthStore, useHydrated } from '../state';
import { NavRail } from './NavRail';
import { TopBar } from './TopBar';
import { UpdateBanner } from './UpdateBanner';
import './AppFrame.css';

/** The signed-in frame: rail, update banner, top bar and the page. A signed-out user is sent to sign in. */
export function AppFrame() {
  const hydrated = useHydrated();
  const clerkUserId = useAuthStore((state) => state.clerkUserId);
  if (!hydrated) return null;
  if (!clerkUserId) return <Navigate to="/login" replace />;
  return (
    <div className="app-frame">
      <NavRail />
      <div className="app-frame-column">
        <UpdateBanner />
        <TopBar />
        <main className="app-frame-main">
          <Outlet />
        </main>
      </div>
      <CommandPalette />
    </div>
  );
}

import { Navigate, Outlet } from 'react-router';
import { CommandPalette } from '../palette/CommandPalette';
import { useAuthStore, useHydrated } from '../state';
import { NavRail } from './NavRail';
import { TopBar } from './TopBar';
import { UpdateBanner } from './UpdateBanner';

/** The signed-in frame: rail, update banner, top bar and the page. A signed-out user is sent to sign in. */
export function AppFrame() {
  const hydrated = useHydrated();
  const clerkUserId = useAuthStore((state) => state.clerkUserId);
  if (!hydrated) return null;
  if (!clerkUserId) return <Navigate to="/login" replace />;
  return (
    <div style={{ display: 'flex', height: '100%' }}>
      <NavRail />
      <div style={{ display: 'flex', flex: 1, flexDirection: 'column', minWidth: 0 }}>
        <UpdateBanner />
        <TopBar />
        <main style={{ display: 'flex', flex: 1, minHeight: 0 }}>
          <Outlet />
        </main>
      </div>
      <CommandPalette />
    </div>
  );
}

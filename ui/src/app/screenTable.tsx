import { lazy, type ReactNode } from 'react';
import { Navigate } from 'react-router';
import { preloadPolledLists } from '../api';
import { NotFound } from '../frame/NotFound';
import { RootRedirect } from '../frame/RootRedirect';
import { SetupScreen } from '../screens/setup/SetupScreen';
import { LoginScreen } from '../screens/signIn/LoginScreen';
import { SignupScreen } from '../screens/signIn/SignupScreen';
import { signedInHome } from '../shared';
import { useAuthStore } from '../state';

// The work screens carry most of the interface's code: they load when first shown, so the sign-in screen paints
// without them.
const loadCommandScreen = () => import('../screens/command/CommandScreen');
const CommandScreen = lazy(() => loadCommandScreen().then((module) => ({ default: module.CommandScreen })));
const OrchestratorScreen = lazy(() =>
  import('../screens/orchestrator/OrchestratorScreen').then((module) => ({ default: module.OrchestratorScreen })),
);
const WorkspacesScreen = lazy(() =>
  import('../screens/workspaces/WorkspacesScreen').then((module) => ({ default: module.WorkspacesScreen })),
);
const LocationsScreen = lazy(() =>
  import('../screens/locations/LocationsScreen').then((module) => ({ default: module.LocationsScreen })),
);
const ActivityScreen = lazy(() =>
  import('../screens/activity/ActivityScreen').then((module) => ({ default: module.ActivityScreen })),
);
const AppearanceScreen = lazy(() =>
  import('../screens/appearance/AppearanceScreen').then((module) => ({ default: module.AppearanceScreen })),
);
const NotificationsScreen = lazy(() =>
  import('../screens/notifications/NotificationsScreen').then((module) => ({ default: module.NotificationsScreen })),
);
const DebugScreen = lazy(() =>
  import('../screens/debug/DebugScreen').then((module) => ({ default: module.DebugScreen })),
);

// Every screen of the interface, in navigation order. The routes, the navigation rail and the settings
// navigation are all drawn from this table, so a new screen is one row here plus its folder under screens/.

/** Screens without a navigation entry: `alone` fills the window, `public` sits in the signed-out frame. */
export type UnlistedPlace = 'alone' | 'public';

/**
 * Screens in the signed-in frame with a navigation entry: `rail` in the rail's top group, `railFoot` at its foot,
 * `settings` in the settings navigation beside the page.
 */
export type ListedPlace = 'rail' | 'railFoot' | 'settings';

interface UnlistedScreen {
  path: string;
  place: UnlistedPlace;
  element: ReactNode;
}

export interface ListedScreen {
  path: string;
  place: ListedPlace;
  /** The entry's label; also the page title of a screen not built yet. */
  title: string;
  icon: string;
  /** Left out while the screen is not built: its route then shows the title on an empty page. */
  element?: ReactNode;
}

export type Screen = UnlistedScreen | ListedScreen;

export const SCREENS: readonly Screen[] = [
  { path: '/', place: 'alone', element: <RootRedirect /> },
  { path: '/login', place: 'public', element: <LoginScreen /> },
  { path: '/signup', place: 'public', element: <SignupScreen /> },
  { path: '/setup', place: 'alone', element: <SetupScreen /> },
  { path: '/command', place: 'rail', title: 'Command', icon: 'command', element: <CommandScreen /> },
  { path: '/workspaces', place: 'rail', title: 'Workspaces', icon: 'folder', element: <WorkspacesScreen /> },
  { path: '/orchestrator', place: 'rail', title: 'Orchestrator', icon: 'route', element: <OrchestratorScreen /> },
  { path: '/locations', place: 'rail', title: 'Locations', icon: 'layers', element: <LocationsScreen /> },
  { path: '/activity', place: 'rail', title: 'Activity', icon: 'activity', element: <ActivityScreen /> },
  { path: '/settings', place: 'railFoot', title: 'Settings', icon: 'settings', element: <ToSettingsHome /> },
  { path: '/settings/appearance', place: 'settings', title: 'Appearance', icon: 'sun', element: <AppearanceScreen /> },
  {
    path: '/settings/notifications',
    place: 'settings',
    title: 'Notifications',
    icon: 'bell',
    element: <NotificationsScreen />,
  },
  { path: '/settings/debug', place: 'settings', title: 'Debug & Logs', icon: 'activity', element: <DebugScreen /> },
  { path: '*', place: 'alone', element: <NotFound /> },
];

export function screensAt(place: UnlistedPlace): UnlistedScreen[];
export function screensAt(place: ListedPlace): ListedScreen[];
export function screensAt(place: Screen['place']): Screen[] {
  return SCREENS.filter((screen) => screen.place === place);
}

/** Where the settings open: the first settings screen. */
export function settingsHome(): string {
  return screensAt('settings')[0]?.path ?? '/';
}

/**
 * The screen the window opens on starts loading with the interface itself: for the command centre, its code and the
 * sessions and queue it polls, which would otherwise wait for the frame's first drawing and then for that code.
 */
export function startLoadingFirstScreen(pathname: string): void {
  const { clerkUserId, setupComplete } = useAuthStore.getState();
  if (!clerkUserId) return;
  const first = pathname === '/' ? signedInHome(setupComplete) : pathname;
  if (first !== '/command') return;
  void loadCommandScreen();
  preloadPolledLists();
}

function ToSettingsHome() {
  return <Navigate to={settingsHome()} replace />;
}

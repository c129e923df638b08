import { Suspense, type ReactNode } from 'react';
import { Route, Routes } from 'react-router';
import { screensAt, type ListedPlace, type UnlistedPlace } from '../app/screenTable';
import { PageShell } from '../shared';
import { AppFrame } from './AppFrame';
import { PublicFrame } from './PublicFrame';
import { SettingsNav } from './SettingsNav';

// A screen that is still loading shows the frame around an empty page.
const routeTo = (path: string, element: ReactNode) => (
  <Route key={path} path={path} element={<Suspense fallback={null}>{element}</Suspense>} />
);

const unlistedRoutes = (place: UnlistedPlace) => screensAt(place).map((screen) => routeTo(screen.path, screen.element));

// A screen that arrives with later work shows its title until then.
const listedRoutes = (place: ListedPlace) =>
  screensAt(place).map((screen) => routeTo(screen.path, screen.element ?? <PageShell title={screen.title} />));

/** The table of screens as routes, each inside the frame its place calls for. */
export function AppRoutes() {
  return (
    <Routes>
      {unlistedRoutes('alone')}
      <Route element={<PublicFrame />}>{unlistedRoutes('public')}</Route>
      <Route element={<AppFrame />}>
        {listedRoutes('rail')}
        {listedRoutes('railFoot')}
        <Route element={<SettingsNav />}>{listedRoutes('settings')}</Route>
      </Route>
    </Routes>
  );
}

import { render, screen } from '@testing-library/react';
import { MemoryRouter, useLocation } from 'react-router';
import { SWRConfig } from 'swr';
import { ErrorBoundary } from '../frame/ErrorBoundary';
import { AppRoutes } from '../frame/routes';

/** Shows the router's current path, for `currentPath()` to read. */
export function CurrentPath() {
  return <output data-testid="current-path">{useLocation().pathname}</output>;
}

/** The path a drawn `CurrentPath` shows; undefined while none is drawn. */
export const currentPath = () => screen.queryByTestId('current-path')?.textContent;

/**
 * Draws the interface's routes at a path over a cache of their own, as on a freshly opened page, the current path
 * readable through `currentPath()`.
 */
export function renderRoute(path: string) {
  return render(
    <SWRConfig value={{ provider: () => new Map() }}>
      <MemoryRouter initialEntries={[path]}>
        <ErrorBoundary>
          <AppRoutes />
        </ErrorBoundary>
        <CurrentPath />
      </MemoryRouter>
    </SWRConfig>,
  );
}

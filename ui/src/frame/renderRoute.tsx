import { render } from '@testing-library/react';
import { MemoryRouter, useLocation } from 'react-router';
import { ErrorBoundary } from './ErrorBoundary';
import { AppRoutes } from './routes';

function CurrentPath() {
  return <output data-testid="current-path">{useLocation().pathname}</output>;
}

/** Draws the interface's routes at a path, with the current path readable under data-testid="current-path". */
export function renderRoute(path: string) {
  return render(
    <MemoryRouter initialEntries={[path]}>
      <ErrorBoundary>
        <AppRoutes />
      </ErrorBoundary>
      <CurrentPath />
    </MemoryRouter>,
  );
}

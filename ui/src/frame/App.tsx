import { BrowserRouter } from 'react-router';
import { ThemeApplier } from '../state';
import { ErrorBoundary } from './ErrorBoundary';
import { AppRoutes } from './routes';
import { VyreClerkProvider } from './VyreClerkProvider';

export function App() {
  return (
    <>
      <ThemeApplier />
      <VyreClerkProvider>
        <BrowserRouter>
          <ErrorBoundary>
            <AppRoutes />
          </ErrorBoundary>
        </BrowserRouter>
      </VyreClerkProvider>
    </>
  );
}

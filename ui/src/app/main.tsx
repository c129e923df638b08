import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../state/theme';
import { reportFirstPaint } from '../bench/reportFirstPaint';
import { App } from '../frame/App';
import { markPaintingMode } from './paintingMode';
import { startLoadingFirstScreen } from './screenTable';

startLoadingFirstScreen(location.pathname);
void markPaintingMode();

const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <App />
    </StrictMode>,
  );
}

reportFirstPaint(import.meta.env.VITE_BENCH_REPORT_URL);

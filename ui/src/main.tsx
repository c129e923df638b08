import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { ConnectionProbe } from './frame/ConnectionProbe';
import { reportFirstPaint } from './bench/reportFirstPaint';

const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <ConnectionProbe />
    </StrictMode>,
  );
}

reportFirstPaint(import.meta.env.VITE_BENCH_REPORT_URL);

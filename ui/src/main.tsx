import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { ConnectionProbe } from './frame/ConnectionProbe';

const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <ConnectionProbe />
    </StrictMode>,
  );
}

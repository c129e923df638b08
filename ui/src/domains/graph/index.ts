import { lazy } from 'react';

// The drawing code (d3 among it) loads only when a graph is first shown.
export const GraphView = lazy(() => import('./GraphView'));

/// <reference types="vitest/config" />
import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { alertSound } from './alertSound';
import { contentSecurityPolicy } from './contentSecurityPolicy';

// The build is embedded into the desktop program and served under its own URL scheme, so every asset is
// addressed from the root. The outside addresses come from the CMake build through VITE_* variables.
export default defineConfig({
  plugins: [react(), alertSound(), contentSecurityPolicy()],
  base: '/',
  build: { outDir: process.env.VYRE_UI_OUT_DIR ?? 'dist', emptyOutDir: true, sourcemap: false },
  server: { port: 3000, strictPort: true, host: '127.0.0.1' },
  test: {
    environment: 'jsdom',
    include: ['src/**/*.test.{ts,tsx}'],
    restoreMocks: true,
    // A hang guard, not a speed check: under the full suite's load (the browser tests beside it on two cores) a
    // screen's first render can take seconds.
    testTimeout: 15_000,
    setupFiles: ['src/testSetup.ts'],
  },
});

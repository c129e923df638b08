import { defineConfig } from 'vitest/config';

// Browser tests: the built interface in Chromium against the API stand-in, all on loopback.
export default defineConfig({
  test: {
    root: `${import.meta.dirname}/..`,
    include: ['e2e/**/*.e2e.ts'],
    environment: 'node',
    fileParallelism: false,
    testTimeout: 60000,
    hookTimeout: 240000,
  },
});

/// <reference types="vitest/config" />
import { defineConfig, type Plugin } from 'vite';
import react from '@vitejs/plugin-react';

// The sign-in screen's text is drawn in these faces. Asked for from the page's head, they load while the script is
// parsed and run, instead of after the first layout, which would hold the first painted frame back.
const FIRST_SCREEN_FONTS = /^assets\/ibm-plex-sans-latin-(400|600|700)-normal-[\w-]+\.woff2$/;

function preloadFirstScreenFonts(): Plugin {
  return {
    name: 'preload-first-screen-fonts',
    transformIndexHtml: {
      order: 'post',
      handler: (_html, { bundle }) =>
        Object.keys(bundle ?? {})
          .filter((file) => FIRST_SCREEN_FONTS.test(file))
          .map((file) => ({
            tag: 'link',
            attrs: { rel: 'preload', as: 'font', type: 'font/woff2', href: `/${file}`, crossorigin: '' },
            injectTo: 'head' as const,
          })),
    },
  };
}

// The build is embedded into the desktop program and served under its own URL scheme, so every asset is
// addressed from the root. The outside addresses come from the CMake build through VITE_* variables.
export default defineConfig({
  plugins: [react(), preloadFirstScreenFonts()],
  base: '/',
  build: { outDir: process.env.VYRE_UI_OUT_DIR ?? 'dist', emptyOutDir: true, sourcemap: false },
  server: { port: 3000, strictPort: true, host: '127.0.0.1' },
  test: {
    environment: 'jsdom',
    include: ['src/**/*.test.{ts,tsx}'],
    restoreMocks: true,
    setupFiles: ['src/testSetup.ts'],
  },
});

import { resolve } from 'node:path';
import type { AddressInfo } from 'node:net';
import { createServer } from 'vite';
import type { StaticSite } from './staticSite';

const UI_DIR = resolve(import.meta.dirname, '..');

/** The interface's sources served by Vite's development server on a free loopback port, with the given addresses. */
export async function serveInterfaceSources(addresses: {
  apiUrl: string;
  openRouterBase: string;
}): Promise<StaticSite> {
  const server = await createServer({
    root: UI_DIR,
    configFile: resolve(UI_DIR, 'vite.config.ts'),
    logLevel: 'error',
    clearScreen: false,
    server: { port: 0, strictPort: false, host: '127.0.0.1', hmr: false },
    define: {
      'import.meta.env.VITE_API_URL': JSON.stringify(addresses.apiUrl),
      'import.meta.env.VITE_OPENROUTER_BASE': JSON.stringify(addresses.openRouterBase),
      'import.meta.env.VITE_SIGNIN_BASE': JSON.stringify(addresses.openRouterBase),
    },
  });
  await server.listen();
  const { port } = server.httpServer?.address() as AddressInfo;
  return {
    url: `http://127.0.0.1:${port}`,
    serve: () => {},
    stop: () => server.close(),
  };
}

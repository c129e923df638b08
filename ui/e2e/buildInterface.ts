import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const UI_DIR = resolve(import.meta.dirname, '..');

/** Builds the interface into a fresh folder with the given outside addresses, the way the program's build does. */
export function buildInterface(addresses: { apiUrl: string; openRouterBase: string; downloadBase?: string }): string {
  const out = mkdtempSync(join(tmpdir(), 'vyre-ui-e2e-dist-'));
  execFileSync(join(UI_DIR, 'node_modules', '.bin', 'vite'), ['build', '--logLevel', 'error'], {
    cwd: UI_DIR,
    stdio: 'inherit',
    env: {
      ...process.env,
      // The test runner sets NODE_ENV to "test", which would build React's development variant.
      NODE_ENV: 'production',
      VYRE_UI_OUT_DIR: out,
      VITE_API_URL: addresses.apiUrl,
      VITE_OPENROUTER_BASE: addresses.openRouterBase,
      VITE_SIGNIN_BASE: addresses.openRouterBase,
      ...(addresses.downloadBase && { VITE_DOWNLOAD_BASE: addresses.downloadBase }),
    },
  });
  return out;
}

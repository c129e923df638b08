import { getMode, isDesktopShell } from '../native';

// Where the API service is. Inside the desktop shell the connection mode decides; a page served outside the
// shell falls back to the address fixed at build time, and empty means the page's own origin. Resolved once
// per page load: a change of connection mode takes effect at the next load.

let resolved: Promise<string> | null = null;

async function resolveBase(): Promise<string> {
  if (isDesktopShell) {
    try {
      const mode = await getMode();
      return typeof mode.api_url === 'string' ? mode.api_url : '';
    } catch {
      // The shell could not answer; the build-time address is the best guess left.
    }
  }
  return import.meta.env.VITE_API_URL ?? '';
}

export function getBase(): Promise<string> {
  resolved ??= resolveBase();
  return resolved;
}

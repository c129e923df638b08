import { getMode, isDesktopShell, type AppMode } from '../native';
import { modeRoute, tunnelledBase } from './tunnels';

// Where the API service is. Inside the desktop shell the connection mode decides; a page served outside the
// shell falls back to the address fixed at build time, and empty means the page's own origin. Resolved once
// per page load: a change of connection mode takes effect at the next load. A service reached through SSH is at
// its tunnel's local end, which keeps its port while the program runs; a tunnel that cannot be opened yet fails
// this call, and the next one tries again.

let resolved: Promise<string> | null = null;

async function resolveBase(): Promise<string> {
  if (isDesktopShell) {
    let mode: AppMode | null = null;
    try {
      mode = await getMode();
    } catch {
      // The shell could not answer; the build-time address is the best guess left.
    }
    const route = modeRoute(mode);
    if (route) return tunnelledBase(route);
    if (mode) return typeof mode.api_url === 'string' ? mode.api_url : '';
  }
  return import.meta.env.VITE_API_URL ?? '';
}

export function getBase(): Promise<string> {
  resolved ??= resolveBase().catch((error: unknown) => {
    resolved = null;
    throw error;
  });
  return resolved;
}

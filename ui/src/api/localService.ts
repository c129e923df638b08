import { LOCAL_DEFAULT_URL } from '../shared/servicePort';
import { HEALTH_TIMEOUT_MS } from './health';

// The API service on this machine at its default address (the build names it, for development builds that run
// the service elsewhere). Unlike getBase, this ignores the connection mode: it asks whether this machine has
// a set-up service, whichever service the interface talks to.
export const LOCAL_SERVICE_URL = import.meta.env.VITE_API_URL || LOCAL_DEFAULT_URL;

/**
 * True when the local service answers healthy and names the identity it was installed under. Any failure is
 * false. A service that accepts the connection but never answers would otherwise hold the first screen blank,
 * so the question is given up after the health check's own time limit.
 */
export async function localServiceIsSetUp(): Promise<boolean> {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), HEALTH_TIMEOUT_MS);
  try {
    const response = await fetch(`${LOCAL_SERVICE_URL}/api/health`, { signal: controller.signal });
    const report: unknown = await response.json();
    if (typeof report !== 'object' || report === null) return false;
    const { status, identity } = report as { status?: unknown; identity?: unknown };
    return status === 'ok' && typeof identity === 'string' && identity !== '';
  } catch {
    return false;
  } finally {
    clearTimeout(timer);
  }
}

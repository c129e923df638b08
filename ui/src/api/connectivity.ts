import { OPENROUTER_BASE } from './openRouterBase';

// Whether the internet is reachable, judged by whether a request to the model gateway gets through at all.
// Its status cannot be read (no-cors) and does not matter: an answer of any kind means the way out is open.
const PROBE_URL = `${OPENROUTER_BASE}/api/v1/models`;

export async function internetReachable(): Promise<boolean> {
  try {
    await fetch(PROBE_URL, { method: 'HEAD', mode: 'no-cors', cache: 'no-store' });
    return true;
  } catch {
    return typeof navigator.onLine === 'boolean' ? navigator.onLine : true;
  }
}

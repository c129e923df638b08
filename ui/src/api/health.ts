import type { HealthReport } from './types';

export const HEALTH_TIMEOUT_MS = 5000;

/**
 * Asks any server's API service whether it is healthy: its report on a success status, null on a failure
 * status, a network failure or no complete answer within the time limit (five seconds unless given). A success
 * answer that is not JSON fails.
 */
export async function checkServerHealth(base: string, timeoutMs = HEALTH_TIMEOUT_MS): Promise<HealthReport | null> {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), timeoutMs);
  try {
    let response: Response;
    try {
      response = await fetch(`${base}/api/health`, { signal: controller.signal });
    } catch {
      return null;
    }
    if (!response.ok) return null;
    try {
      return (await response.json()) as HealthReport;
    } catch (error) {
      // A body cut off by the time limit counts as no answer; a body that is not JSON is the caller's to see.
      if (controller.signal.aborted) return null;
      throw error;
    }
  } finally {
    clearTimeout(timer);
  }
}

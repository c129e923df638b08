// What the workspace wizard shows when the service answers one of its requests with an error status.

export const ENDPOINT_MISSING = 'API endpoint not found — restart the Vyre API service to pick up the latest version.';
export const SERVICE_DOWN = 'Vyre API is not running. Go to Settings → Debug → Sync Code & Restart Service.';

/** The message for an error status and the answer's body text. */
export function wizardErrorMessage(status: number, body: string): string {
  if (status === 404) return ENDPOINT_MISSING;
  if (status === 502 || status === 503) return SERVICE_DOWN;
  const fallback = `API error (${status})`;
  let value: unknown;
  try {
    value = JSON.parse(body);
  } catch {
    return body.trim() ? body : fallback;
  }
  if (typeof value === 'object' && value !== null && 'detail' in value) {
    const { detail } = value as { detail: unknown };
    return typeof detail === 'string' ? detail : JSON.stringify(detail);
  }
  return fallback;
}

import { apiErrorMessage, apiUrl, segment, sendForJson, sendOnly } from './http';
import type { TerminalOpening } from './types';

/** Opens an agent terminal in a workspace; callers look at `error` before anything else. */
export const openTerminal = (workspace: string, provider: string): Promise<TerminalOpening> =>
  sendForJson('POST', `/api/terminal/open?workspace=${segment(workspace)}&provider=${segment(provider)}`);

export const closeTerminal = (key: string): Promise<void> => sendOnly('DELETE', `/api/terminal/close/${segment(key)}`);

/** Serves a session's multiplexer session as a writable web terminal; the answer names its port. */
export async function startWebTerminal(tmuxSession: string): Promise<number> {
  const answer = await sendForJson<{ port?: unknown }>('POST', `/api/ttyd/start/${segment(tmuxSession)}?writable=true`);
  if (typeof answer.port !== 'number') throw new Error('The API service named no web terminal port');
  return answer.port;
}

/** Stops a web terminal server that the screen started; the answer is not read. */
export const stopWebTerminal = (tmuxSession: string): Promise<void> =>
  sendOnly('DELETE', `/api/ttyd/stop/${segment(tmuxSession)}`);

/** Stores a file on the service's host; the answer names where, and has no `path` when the service kept nothing. */
export async function uploadFile(file: File): Promise<{ path?: string }> {
  const form = new FormData();
  form.append('file', file);
  // No Content-Type of our own: the browser writes the multipart boundary into it.
  const response = await fetch(await apiUrl('/api/upload/'), { method: 'POST', body: form });
  return (await response.json()) as { path?: string };
}

/** Types text into an open terminal as if the user had; a refused request fails so the caller can say so. */
export async function typeIntoTerminal(key: string, text: string): Promise<void> {
  const response = await fetch(await apiUrl(`/api/terminal/type/${segment(key)}`), {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ text }),
  });
  if (!response.ok) throw new Error(apiErrorMessage(response.status));
}

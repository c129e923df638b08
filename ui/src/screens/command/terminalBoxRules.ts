// What the session terminal box shows: the embedded web terminal, the pane text, or a placeholder.

import type { PaneStreamState } from '../../api';

export type TerminalBoxBody =
  { kind: 'web'; port: number } | { kind: 'text'; text: string } | { kind: 'placeholder'; text: string };

export interface TerminalBoxInput {
  live: boolean;
  /** The web terminal's port, when one is known. */
  port: number | null;
  streamText: string;
  streamState: PaneStreamState;
  /** The pane as captured once, for a session that is not live. */
  capturedText: string;
}

/** The embedded page is loaded again this long after each new port, for a server that was still starting. */
export const WEB_TERMINAL_RELOAD_MS = 2000;

export function terminalBoxBody({
  live,
  port,
  streamText,
  streamState,
  capturedText,
}: TerminalBoxInput): TerminalBoxBody {
  if (live && port !== null && port > 0) return { kind: 'web', port };
  const text = live ? streamText : capturedText;
  if (text) return { kind: 'text', text };
  if (!live) return { kind: 'placeholder', text: 'No captured output.' };
  return {
    kind: 'placeholder',
    text: streamState === 'connecting' ? 'Connecting to agent...' : 'Waiting for output...',
  };
}

/** The header's three dots: green at both ends while the session is live, red otherwise. */
export function terminalDots(live: boolean): [string, string, string] {
  const end = live ? '#28c840' : '#ff5f57';
  return [end, '#febc2e', end];
}

/**
 * The address of the web terminal on `port`. Inside the desktop shell the terminal runs on the API service's host,
 * so the caller passes the connection mode's API URL; outside it, or when that URL does not parse, it is localhost.
 */
export function webTerminalUrl(port: number, apiUrl: string | null): string {
  let host = 'localhost';
  if (apiUrl) {
    try {
      host = new URL(apiUrl).hostname || host;
    } catch {
      // An unreadable URL keeps localhost.
    }
  }
  return `http://${host}:${port}`;
}

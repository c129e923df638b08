import { useEffect, useState } from 'react';
import { apiUrl, segment } from './http';

/** The smallest part of a server-sent event stream that the pane stream uses; the browser's EventSource has it. */
export interface EventStream {
  addEventListener(type: string, listener: (event: MessageEvent<string>) => void): void;
  onerror: ((event: Event) => void) | null;
  close(): void;
}

export type OpenEventStream = (url: string) => EventStream;

const openEventSource: OpenEventStream = (url) => new EventSource(url) as EventStream;

export interface PaneStreamHandle {
  close: () => void;
}

function parsed(data: string): Record<string, unknown> | null {
  try {
    const value: unknown = JSON.parse(data);
    return typeof value === 'object' && value !== null ? (value as Record<string, unknown>) : null;
  } catch {
    return null;
  }
}

/**
 * Follows a session's terminal pane: each "pane" event carries the whole current text (it replaces, never
 * appends); "close" or an error ends the stream for good. After `close`, nothing more is delivered.
 */
export function openPaneStream(
  sessionId: string,
  onContent: (content: string) => void,
  onEnd: (status: string) => void,
  open: OpenEventStream = openEventSource,
): PaneStreamHandle {
  let closed = false;
  let stream: EventStream | null = null;
  const close = () => {
    closed = true;
    stream?.close();
  };
  const end = (status: string) => {
    if (closed) return;
    close();
    onEnd(status);
  };

  void apiUrl(`/api/sse/pane/${segment(sessionId)}`).then((url) => {
    if (closed) return;
    stream = open(url);
    stream.addEventListener('pane', (event) => {
      const content = parsed(event.data)?.content;
      if (!closed && typeof content === 'string' && content !== '') onContent(content);
    });
    stream.addEventListener('close', (event) => {
      const status = parsed(event.data)?.status;
      end(typeof status === 'string' ? status : 'ended');
    });
    stream.onerror = () => end('error');
  });
  return { close };
}

export type PaneStreamState = 'connecting' | 'streaming' | 'ended';

interface PaneStreamView {
  sessionId: string | null;
  text: string;
  state: PaneStreamState;
}

/**
 * The pane text of a live session and how its stream stands. With no session it opens nothing and gives the
 * empty text, "connecting". Another session (or none) closes the previous stream at once.
 */
export function usePaneStream(
  sessionId: string | null | undefined,
  open: OpenEventStream = openEventSource,
): { text: string; state: PaneStreamState } {
  const id = sessionId || null;
  const [view, setView] = useState<PaneStreamView>({ sessionId: id, text: '', state: 'connecting' });

  useEffect(() => {
    if (!id) return;
    const handle = openPaneStream(
      id,
      (text) => setView({ sessionId: id, text, state: 'streaming' }),
      () => setView((current) => ({ ...current, sessionId: id, state: 'ended' })),
      open,
    );
    return handle.close;
  }, [id, open]);

  // What belongs to a previous session is never shown for this one.
  if (view.sessionId !== id) return { text: '', state: 'connecting' };
  return { text: view.text, state: view.state };
}

// Carries one command to the desktop shell and back. The shell listens in a separate script world of the top
// frame only, so the page talks to it through window messages; frames of other origins cannot reach it.

const REQUEST = 'vyre-bridge-request';
const REPLY = 'vyre-bridge-reply';

export const NOT_IN_SHELL = 'Not running inside the Quenlor Vyre desktop app';

interface BridgeReply {
  type: typeof REPLY;
  id: number;
  ok: boolean;
  json?: string;
  error?: string;
}

function isBridgeReply(data: unknown): data is BridgeReply {
  return typeof data === 'object' && data !== null && (data as { type?: unknown }).type === REPLY;
}

declare global {
  interface Window {
    /** Set by the desktop shell in its own top-level page before any page script runs. */
    readonly vyreDesktopShell?: boolean;
  }
}

export function inDesktopShell(): boolean {
  return typeof window !== 'undefined' && window.vyreDesktopShell === true;
}

let nextId = 1;
const pending = new Map<number, { resolve: (value: unknown) => void; reject: (error: Error) => void }>();
let listening = false;

function listen(): void {
  if (listening) return;
  listening = true;
  window.addEventListener('message', (event: MessageEvent) => {
    if (event.source !== window || !isBridgeReply(event.data)) return;
    const reply = event.data;
    const waiter = pending.get(reply.id);
    if (!waiter) return;
    pending.delete(reply.id);
    if (!reply.ok) {
      waiter.reject(new Error(reply.error ?? 'The desktop app gave no reason'));
      return;
    }
    try {
      // The answer travels as JSON text so that record keys keep their order.
      waiter.resolve(JSON.parse(reply.json ?? 'null'));
    } catch {
      waiter.reject(new Error('The desktop app sent an unreadable answer'));
    }
  });
}

export function send(command: string, args: Record<string, unknown>): Promise<unknown> {
  if (!inDesktopShell()) return Promise.reject(new Error(NOT_IN_SHELL));
  listen();
  const id = nextId++;
  return new Promise((resolve, reject) => {
    pending.set(id, { resolve, reject });
    window.postMessage({ type: REQUEST, id, command, args }, '*');
  });
}

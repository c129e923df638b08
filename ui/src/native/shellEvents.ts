// What the desktop shell asks of the page on its own initiative, such as showing the notifications screen when
// the user clicks a desktop notification. The shell posts these from its script world into the page.

export type ShellEvent = 'show-notifications';

const SHELL_EVENTS: readonly string[] = ['show-notifications'] satisfies ShellEvent[];

interface ShellEventMessage {
  type: 'vyre-shell-event';
  event: ShellEvent;
}

function isShellEventMessage(data: unknown): data is ShellEventMessage {
  const message = data as Partial<ShellEventMessage> | null;
  return (
    typeof message === 'object' &&
    message !== null &&
    message.type === 'vyre-shell-event' &&
    typeof message.event === 'string' &&
    SHELL_EVENTS.includes(message.event)
  );
}

/** Calls `handler` for each event the shell sends; returns the function that stops listening. */
export function onShellEvent(handler: (event: ShellEvent) => void): () => void {
  const listener = (message: MessageEvent) => {
    // Only the page itself (where the shell's script world posts) may send these, never a frame inside it.
    if (message.source !== window || !isShellEventMessage(message.data)) return;
    handler(message.data.event);
  };
  window.addEventListener('message', listener);
  return () => window.removeEventListener('message', listener);
}

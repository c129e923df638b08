// For tests: plays the desktop shell's side of the window-message protocol with canned answers. A test file
// that uses it marks the page as the shell's (window.vyreDesktopShell = true) before it imports the wrappers.

/** A command as the page posts it to the shell. */
export interface BridgeRequest {
  type: string;
  id: number;
  command: string;
  args: Record<string, unknown>;
}

/** A command's answer: its result as JSON text, or an error text. */
export interface ShellAnswer {
  json?: string;
  error?: string;
}

export interface FakeShell {
  /** Every command received, in order, with its argument object. */
  seen: { command: string; args: unknown }[];
  stop: () => void;
}

/** Answers each command with what `answer` gives; a promise holds the reply back until it settles. */
export function fakeShell(answer: (command: string, args: unknown) => ShellAnswer | Promise<ShellAnswer>): FakeShell {
  const seen: FakeShell['seen'] = [];
  const onMessage = (event: MessageEvent) => {
    const data = event.data as BridgeRequest;
    if (data?.type !== 'vyre-bridge-request') return;
    const args = data.args;
    seen.push({ command: data.command, args });
    void Promise.resolve(answer(data.command, args)).then(({ json, error }) => {
      // The real shell answers with window.postMessage from the same window; jsdom leaves `source` unset there.
      const reply = { type: 'vyre-bridge-reply', id: data.id, ok: error === undefined, json, error };
      setTimeout(() => window.dispatchEvent(new MessageEvent('message', { data: reply, source: window })));
    });
  };
  window.addEventListener('message', onMessage);
  return { seen, stop: () => window.removeEventListener('message', onMessage) };
}

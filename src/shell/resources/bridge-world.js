// Runs in the shell's own script world of the top frame, where the native command handler is reachable.
// The page asks through window messages; only messages that the top-level page posts to itself are carried,
// so frames of other origins (web terminals, for example) cannot call native commands.
(() => {
  'use strict';
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.vyre;
  if (!handler || window.location.protocol !== 'vyre-app:') return;

  const answer = (id, fields) => window.postMessage(Object.assign({ type: 'vyre-bridge-reply', id }, fields), '*');

  // The shell's own requests to the page, such as showing the notifications screen, arrive through this
  // function, which only this script world can see, and go on to the page as window messages.
  Object.defineProperty(window, 'vyreShellEvent', {
    value: (event) => window.postMessage({ type: 'vyre-shell-event', event }, '*'),
  });

  window.addEventListener('message', (event) => {
    const data = event.data;
    if (event.source !== window || !data || data.type !== 'vyre-bridge-request') return;
    if (typeof data.id !== 'number' || typeof data.command !== 'string' || typeof data.args !== 'object') return;
    // One JSON text carries the whole request: the native side reads it with one parse.
    handler.postMessage(JSON.stringify({ command: data.command, args: data.args })).then(
      (json) => answer(data.id, { ok: true, json }),
      (error) => answer(data.id, { ok: false, error: error && error.message !== undefined ? error.message : String(error) }),
    );
  });
})();

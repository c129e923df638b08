// What a web terminal's frame may do: run its own scripts and keep its own origin, which its socket and storage
// need; nothing else (no popups, no top-level navigation, no forms, no plugins), and it learns nothing of the page
// that holds it. Its origin is another than the page's, so it cannot reach the page's script world or storage.
export const TERMINAL_FRAME_SANDBOX = 'allow-scripts allow-same-origin';
export const TERMINAL_FRAME_REFERRER = 'no-referrer';

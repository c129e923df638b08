"""Small web terminals: one loopback HTTP server per port showing a tmux pane and sending keys to it.

It stands in for the terminal web servers a real service starts; the page polls the pane text and
forwards keystrokes and pastes to tmux.
"""

from __future__ import annotations

import json
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from typing import Optional

from .tmux import Tmux, TmuxError

SPECIAL_KEYS = {"Enter": "Enter", "Backspace": "BSpace", "Tab": "Tab", "Escape": "Escape", "ArrowUp": "Up",
                "ArrowDown": "Down", "ArrowLeft": "Left", "ArrowRight": "Right", "Delete": "DC", "Home": "Home",
                "End": "End", "PageUp": "PPage", "PageDown": "NPage"}

PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>__TITLE__</title>
<style>
html,body{margin:0;height:100%;background:#0b0d10;color:#d6dde6}
#pane{margin:0;padding:8px 10px;height:calc(100% - 16px);overflow:auto;white-space:pre-wrap;
font:13px/1.45 "IBM Plex Mono",ui-monospace,monospace;outline:none}
#state{position:fixed;right:8px;top:6px;font:11px ui-monospace,monospace;color:#6b7785}
</style></head>
<body><pre id="pane" tabindex="0"></pre><div id="state">__MODE__</div>
<script>
const writable = __WRITABLE__;
const pane = document.getElementById('pane');
const state = document.getElementById('state');
let last = null;
async function poll() {
  try {
    const res = await fetch('pane', {cache: 'no-store'});
    if (res.ok) {
      const body = await res.json();
      if (body.content !== last) {
        const atEnd = pane.scrollTop + pane.clientHeight >= pane.scrollHeight - 4;
        pane.textContent = body.content; last = body.content;
        if (atEnd) pane.scrollTop = pane.scrollHeight;
      }
      state.textContent = body.alive ? '__MODE__' : 'session ended';
    }
  } catch (e) { state.textContent = 'disconnected'; }
  setTimeout(poll, 250);
}
function send(payload) {
  fetch('keys', {method: 'POST', headers: {'Content-Type': 'application/json'}, body: JSON.stringify(payload)});
}
if (writable) {
  pane.addEventListener('keydown', (e) => {
    if (e.metaKey) return;
    if (e.key.length === 1 || e.key in __SPECIAL__) {
      e.preventDefault();
      send({key: e.key, ctrl: e.ctrlKey, alt: e.altKey});
    }
  });
  pane.addEventListener('paste', (e) => { e.preventDefault(); send({text: e.clipboardData.getData('text')}); });
}
pane.focus();
poll();
</script></body></html>
"""


def keys_for(payload: dict) -> tuple[Optional[str], list[str]]:
    """Turn a browser key event into tmux input: (literal text, key names)."""
    if isinstance(payload.get("text"), str):
        return payload["text"], []
    key = payload.get("key")
    if not isinstance(key, str) or not key:
        return None, []
    if key in SPECIAL_KEYS:
        name = SPECIAL_KEYS[key]
    elif len(key) == 1 and payload.get("ctrl"):
        name = f"C-{key.lower()}"
    elif len(key) == 1 and payload.get("alt"):
        name = f"M-{key}"
    elif len(key) == 1:
        return key, []
    else:
        return None, []
    return None, [name]


class WebTerminal:
    def __init__(self, tmux: Tmux, session: str, writable: bool, host: str = "127.0.0.1", port: int = 0) -> None:
        self.tmux = tmux
        self.session = session
        self.writable = writable
        page = (PAGE.replace("__TITLE__", f"tmux: {session}")
                .replace("__WRITABLE__", "true" if writable else "false")
                .replace("__MODE__", "interactive" if writable else "read-only")
                .replace("__SPECIAL__", json.dumps(SPECIAL_KEYS))).encode("utf-8")
        terminal = self

        class Handler(BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def _send(self, status: int, body: bytes, content_type: str) -> None:
                self.send_response(status)
                self.send_header("Content-Type", content_type)
                self.send_header("Content-Length", str(len(body)))
                self.send_header("Cache-Control", "no-store")
                self.end_headers()
                self.wfile.write(body)

            def do_GET(self) -> None:
                path = self.path.split("?")[0]
                if path in ("/", "/index.html"):
                    self._send(200, page, "text/html; charset=utf-8")
                elif path == "/pane":
                    text = terminal.tmux.capture(terminal.session, history=300)
                    body = json.dumps({"content": text or "", "alive": text is not None}).encode()
                    self._send(200, body, "application/json")
                else:
                    self._send(404, b"not found", "text/plain")

            def do_POST(self) -> None:
                length = int(self.headers.get("Content-Length") or 0)
                raw = self.rfile.read(length) if length else b""
                if self.path.split("?")[0] != "/keys":
                    self._send(404, b"{}", "application/json")
                    return
                if not terminal.writable:
                    self._send(403, b'{"detail":"read-only terminal"}', "application/json")
                    return
                try:
                    text, names = keys_for(json.loads(raw or b"{}"))
                    if text:
                        terminal.tmux.send_text(terminal.session, text)
                    if names:
                        terminal.tmux.send_keys(terminal.session, names)
                    self._send(200, b'{"ok":true}', "application/json")
                except (ValueError, TmuxError) as exc:
                    self._send(400, json.dumps({"detail": str(exc)}).encode(), "application/json")

            def log_message(self, format: str, *args) -> None:  # noqa: A002
                pass

        self.server = ThreadingHTTPServer((host, port), Handler)
        self.server.daemon_threads = True
        self.port = self.server.server_address[1]
        self._thread = threading.Thread(target=self.server.serve_forever, name=f"web-terminal-{self.port}",
                                        daemon=True)
        self._thread.start()

    def stop(self) -> None:
        self.server.shutdown()
        self.server.server_close()


class WebTerminals:
    """The running web terminals, one per tmux session."""

    def __init__(self, tmux: Tmux, host: str = "127.0.0.1") -> None:
        self.tmux = tmux
        self.host = host
        self._lock = threading.Lock()
        self._by_session: dict[str, WebTerminal] = {}

    def start(self, session: str, writable: bool = True) -> WebTerminal:
        with self._lock:
            existing = self._by_session.get(session)
            if existing and existing.writable == writable:
                return existing
            if existing:
                existing.stop()
            terminal = WebTerminal(self.tmux, session, writable, self.host)
            self._by_session[session] = terminal
            return terminal

    def port_of(self, session: str) -> int:
        with self._lock:
            terminal = self._by_session.get(session)
            return terminal.port if terminal else 0

    def stop(self, session: str) -> bool:
        with self._lock:
            terminal = self._by_session.pop(session, None)
        if terminal:
            terminal.stop()
        return terminal is not None

    def stop_all(self) -> None:
        with self._lock:
            terminals = list(self._by_session.values())
            self._by_session.clear()
        for terminal in terminals:
            terminal.stop()

"""Runs a stand-in's HTTP server on the loopback address until SIGTERM or SIGINT."""
import signal
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LOOPBACK = "127.0.0.1"


class StandinServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def serve(name: str, handler: type[BaseHTTPRequestHandler], port: int, **attributes) -> None:
    """Binds, prints one ready line with the real port (port 0 picks a free one), serves, stops cleanly.

    `attributes` are set on the server object so handlers reach shared state through self.server.
    """
    server = StandinServer((LOOPBACK, port), handler)
    for key, value in attributes.items():
        setattr(server, key, value)

    def stop(_signum, _frame):
        # shutdown() waits for serve_forever() to return, so it must run off the serving thread.
        threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    print(f"{name} listening on http://{LOOPBACK}:{server.server_address[1]}", flush=True)
    try:
        server.serve_forever(poll_interval=0.2)
    finally:
        server.server_close()
    print(f"{name} stopped", file=sys.stderr, flush=True)


def cors_headers(handler: BaseHTTPRequestHandler) -> dict[str, str]:
    """Open CORS: the app's page calls from its own custom-scheme origin, which is reflected."""
    origin = handler.headers.get("Origin")
    headers = {"Access-Control-Allow-Origin": origin or "*"}
    if origin:
        headers["Vary"] = "Origin"
    return headers


def preflight_headers(handler: BaseHTTPRequestHandler, methods: str) -> dict[str, str]:
    headers = cors_headers(handler)
    headers["Access-Control-Allow-Methods"] = methods
    headers["Access-Control-Allow-Headers"] = (
        handler.headers.get("Access-Control-Request-Headers") or "Authorization, Content-Type"
    )
    headers["Access-Control-Max-Age"] = "600"
    return headers

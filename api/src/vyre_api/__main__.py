"""Command-line entry: `python3 -m vyre_api [--host H] [--port P]`."""

from __future__ import annotations

import argparse
import logging
import signal
import sys
import threading

from . import __version__
from .app import StandinApp
from .config import Settings
from .threaded_server import make_server


def main(argv: list[str] | None = None) -> int:
    parser = argparse.ArgumentParser(prog="vyre_api", description="Development stand-in of the Vyre API service")
    parser.add_argument("--host", help="listen address (default VYRE_API_HOST or 127.0.0.1)")
    parser.add_argument("--port", type=int, help="listen port (default VYRE_API_PORT or 8420; 0 picks a free one)")
    parser.add_argument("--version", action="version", version=__version__)
    parser.add_argument("-v", "--verbose", action="store_true")
    args = parser.parse_args(argv)
    logging.basicConfig(level=logging.DEBUG if args.verbose else logging.INFO,
                        format="%(asctime)s %(levelname)s %(message)s")
    settings = Settings.from_env(port=args.port, host=args.host)
    if settings.host not in ("127.0.0.1", "localhost", "::1"):
        print(f"refusing to listen on {settings.host}: the stand-in serves loopback only", file=sys.stderr)
        return 2
    app = StandinApp(settings)
    try:
        server = make_server(settings.host, settings.port, app.handle)
    except OSError as exc:
        app.stop()
        print(f"cannot listen on {settings.host}:{settings.port}: {exc}", file=sys.stderr)
        return 1
    app.start()

    def request_stop(signum, _frame) -> None:
        threading.Thread(target=server.shutdown, daemon=True).start()

    if settings.ignore_term:
        # Plays a service that will not stop when asked, as the installers meet it.
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
    else:
        signal.signal(signal.SIGTERM, request_stop)
    signal.signal(signal.SIGINT, request_stop)
    host, port = server.server_address[:2]
    # The first line on stdout names the address; tests and scripts read the port from it.
    print(f"vyre-api stand-in {__version__} listening on http://{host}:{port} (home {settings.home})", flush=True)
    try:
        server.serve_forever(poll_interval=0.2)
    finally:
        server.server_close()
        app.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())

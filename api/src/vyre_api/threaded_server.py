"""The standalone transport: a threading HTTP server that feeds the shared router."""

from __future__ import annotations

import logging
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from typing import Callable

from .http_types import Request, Response

log = logging.getLogger("vyre_api")


def make_handler(handle: Callable[[Request], Response]):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        server_version = "vyre-api-standin"

        def _serve(self) -> None:
            path, _, query = self.path.partition("?")
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length) if length > 0 else b""
            headers = {k.lower(): v for k, v in self.headers.items()}
            response = handle(Request(self.command, path, query, headers, body))
            self._write(response)

        def _write(self, response: Response) -> None:
            self.send_response(response.status)
            for name, value in response.headers.items():
                self.send_header(name, value)
            if response.stream is None:
                self.send_header("Content-Length", str(len(response.body)))
                self.end_headers()
                if self.command != "HEAD" and response.body:
                    self.wfile.write(response.body)
                return
            self.send_header("Connection", "close")
            self.close_connection = True
            self.end_headers()
            stream = iter(response.stream)
            try:
                for chunk in stream:
                    self.wfile.write(chunk)
                    self.wfile.flush()
            except (BrokenPipeError, ConnectionResetError):
                pass
            finally:
                close = getattr(stream, "close", None)
                if close:
                    close()

        do_GET = do_POST = do_PUT = do_PATCH = do_DELETE = do_OPTIONS = do_HEAD = _serve

        def log_message(self, format: str, *args) -> None:  # noqa: A002 - base class signature
            log.debug("%s - %s", self.address_string(), format % args)

    return Handler


class ApiHttpServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def make_server(host: str, port: int, handle: Callable[[Request], Response]) -> ApiHttpServer:
    return ApiHttpServer((host, port), make_handler(handle))

"""OpenRouter stand-in.

    serve-openrouter [--port N] [--api-key KEY] [--chunk-delay-ms MS] [fault flags]

GET/HEAD /api/v1/models (no key needed) and POST /api/v1/chat/completions (Bearer key; `stream` true
answers server-sent events ending with `data: [DONE]`). CORS is open. Failure modes (openrouter/faults.py)
are set by flags and at run time through `/__standin/fault` (GET shows, PUT or POST replaces, DELETE clears).
"""
import argparse
import json
import socket
import sys
import time
from http.server import BaseHTTPRequestHandler
from urllib.parse import urlsplit

from openrouter.catalogue import known_model_ids, models_listing
from openrouter.faults import ChatFaults, FaultError, parse_faults
from openrouter.replies import completion, generation_id, reply_text, stream_chunks
from standin_common.ports import default_port
from standin_common.serving import cors_headers, preflight_headers, serve

DEFAULT_API_KEY = "sk-or-v1-vyre-dev"
MODELS_PATH = "/api/v1/models"
CHAT_PATH = "/api/v1/chat/completions"
FAULT_PATH = "/__standin/fault"


class ClientError(Exception):
    def __init__(self, status: int, message: str):
        super().__init__(message)
        self.status = status


class OpenRouterHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "VyreOpenRouterStandin/1.0"

    def _path(self) -> str:
        return urlsplit(self.path).path.rstrip("/") or "/"

    def _read_body(self) -> bytes:
        return self.rfile.read(int(self.headers.get("Content-Length") or 0))

    # -- routing ---------------------------------------------------------------------------------
    def do_OPTIONS(self):
        self.send_response(204)
        for name, value in preflight_headers(self, "GET, HEAD, POST, OPTIONS").items():
            self.send_header(name, value)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_HEAD(self):
        self.do_GET(head=True)

    def do_GET(self, head: bool = False):
        path = self._path()
        if path == MODELS_PATH:
            return self._json(200, models_listing(), head)
        if path == FAULT_PATH:
            return self._json(200, self.server.faults.to_json(), head)
        self._error(404, "Not Found", head)

    def do_PUT(self):
        self._set_faults(self._read_body())

    def do_DELETE(self):
        self._read_body()
        if self._path() != FAULT_PATH:
            return self._error(405, "Method Not Allowed")
        self.server.faults = ChatFaults()
        self._json(200, self.server.faults.to_json())

    def do_POST(self):
        body = self._read_body()
        path = self._path()
        if path == FAULT_PATH:
            return self._set_faults(body)
        if path != CHAT_PATH:
            return self._error(404, "Not Found")
        try:
            self._chat(body)
        except ClientError as error:
            self._error(error.status, str(error))

    # -- chat ----------------------------------------------------------------------------------------
    def _check_key(self):
        auth = self.headers.get("Authorization", "")
        if not auth.startswith("Bearer ") or not auth[len("Bearer "):].strip():
            raise ClientError(401, "No auth credentials found")
        if auth[len("Bearer "):].strip() != self.server.api_key:
            raise ClientError(401, "User not found.")

    def _chat(self, body: bytes):
        faults: ChatFaults = self.server.faults
        self._check_key()
        if faults.status:
            raise ClientError(faults.status, f"Provider returned error (stand-in fault {faults.status})")
        try:
            request = json.loads(body)
        except ValueError:
            raise ClientError(400, "Invalid JSON in request body")
        if not isinstance(request, dict):
            raise ClientError(400, "Request body must be a JSON object")
        model, messages = request.get("model"), request.get("messages")
        if not isinstance(model, str) or not model:
            raise ClientError(400, "No model provided")
        if model not in known_model_ids():
            raise ClientError(400, f"{model} is not a valid model ID")
        if not isinstance(messages, list) or not messages or not all(isinstance(m, dict) for m in messages):
            raise ClientError(400, "Input required: specify \"messages\"")
        max_tokens = request.get("max_tokens") if isinstance(request.get("max_tokens"), int) else None
        reply = reply_text(model, messages, max_tokens)
        gen_id = generation_id(model, messages)
        if request.get("stream") is True:
            self._stream(stream_chunks(gen_id, model, messages, reply), faults)
        else:
            self._json(200, completion(gen_id, model, messages, reply), cut=faults.cut)

    def _stream(self, chunks: list[dict], faults: ChatFaults):
        self.send_response(200)
        self.send_header("Content-Type", "text/event-stream")
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Transfer-Encoding", "chunked")
        for name, value in cors_headers(self).items():
            self.send_header(name, value)
        self.end_headers()
        lines = [b": OPENROUTER PROCESSING\n\n"]
        lines += [b"data: " + json.dumps(chunk).encode() + b"\n\n" for chunk in chunks]
        lines.append(b"data: [DONE]\n\n")
        if faults.cut:
            lines = lines[: len(lines) // 2]
        try:
            for line in lines:
                pieces = [line[: len(line) // 2], line[len(line) // 2:]] if faults.split else [line]
                for piece in pieces:
                    self._write_chunk(piece)
                if self.server.chunk_delay:
                    time.sleep(self.server.chunk_delay)
            if faults.cut:
                return self._drop()
            self.wfile.write(b"0\r\n\r\n")
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True

    def _write_chunk(self, data: bytes):
        self.wfile.write(b"%x\r\n%s\r\n" % (len(data), data))
        self.wfile.flush()

    def _drop(self):
        self.wfile.flush()
        self.close_connection = True
        self.connection.shutdown(socket.SHUT_RDWR)

    # -- fault control -------------------------------------------------------------------------------
    def _set_faults(self, body: bytes):
        if self._path() != FAULT_PATH:
            return self._error(405, "Method Not Allowed")
        try:
            self.server.faults = parse_faults(json.loads(body or b"{}"))
        except (ValueError, FaultError) as error:
            return self._error(400, str(error))
        self._json(200, self.server.faults.to_json())

    # -- answers -------------------------------------------------------------------------------------
    def _json(self, status: int, document: dict, head: bool = False, cut: bool = False):
        body = json.dumps(document).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        for name, value in cors_headers(self).items():
            self.send_header(name, value)
        self.end_headers()
        if head:
            return
        if cut:
            self.wfile.write(body[: len(body) // 2])
            return self._drop()
        self.wfile.write(body)

    def _error(self, status: int, message: str, head: bool = False):
        self._json(status, {"error": {"message": message, "code": status}}, head)


def main(argv: list[str] | None = None) -> int:
    parser = argparse.ArgumentParser(prog="serve-openrouter", description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=None, help="default: VYRE_DEV_OPENROUTER_PORT of ports.env")
    parser.add_argument("--api-key", default=DEFAULT_API_KEY, help=f"the one accepted key (default {DEFAULT_API_KEY})")
    parser.add_argument("--chunk-delay-ms", type=int, default=20, help="pause between streamed events")
    parser.add_argument("--fault-status", type=int, metavar="CODE", help="answer chat requests with this status")
    parser.add_argument("--split-lines", action="store_true", help="break each event line in two pieces")
    parser.add_argument("--cut", action="store_true", help="drop the connection halfway through each answer")
    args = parser.parse_args(argv)
    try:
        faults = parse_faults({"status": args.fault_status, "split": args.split_lines, "cut": args.cut})
    except FaultError as error:
        parser.error(str(error))
    port = args.port if args.port is not None else default_port("VYRE_DEV_OPENROUTER_PORT")
    serve("openrouter", OpenRouterHandler, port, api_key=args.api_key, faults=faults,
          chunk_delay=args.chunk_delay_ms / 1000)
    return 0


if __name__ == "__main__":
    sys.exit(main())

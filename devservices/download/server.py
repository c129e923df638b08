"""Download server stand-in: serves a release folder made by build-release.

    serve-downloads --root DIR [--port N] [fault flags]

GET and HEAD on every file (directories answer their index.html), big files streamed from disk.
The failure modes of download/faults.py are set by flags at start and at run time through
`/__standin/fault` (GET shows, PUT or POST replaces, DELETE clears).
"""
import argparse
import json
import sys
from http.server import BaseHTTPRequestHandler
from pathlib import Path
from urllib.parse import unquote, urlsplit

from download.body_stream import send_body
from download.faults import FaultError, Faults, apply_manifest_fault, parse_faults
from download.tools_archive import keep_members
from standin_common.ports import default_port
from standin_common.serving import cors_headers, preflight_headers, serve

FAULT_PATH = "/__standin/fault"
CONTENT_TYPES = {
    ".json": "application/json",
    ".gz": "application/gzip",
    ".html": "text/html; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
}


def content_type(path: Path) -> str:
    return CONTENT_TYPES.get(path.suffix, "application/octet-stream")


class DownloadHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "VyreDownloadStandin/1.0"

    # -- routing ---------------------------------------------------------------------------------
    def do_GET(self):
        self._dispatch(head=False)

    def do_HEAD(self):
        self._dispatch(head=True)

    def do_PUT(self):
        self._set_faults()

    def do_POST(self):
        self._set_faults()

    def do_DELETE(self):
        if self._path() != FAULT_PATH:
            return self._plain(405, "Method Not Allowed\n")
        self.server.faults = Faults()
        self._json(200, self.server.faults.to_json())

    def do_OPTIONS(self):
        self.send_response(204)
        for name, value in preflight_headers(self, "GET, HEAD, OPTIONS").items():
            self.send_header(name, value)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def _path(self) -> str:
        return unquote(urlsplit(self.path).path)

    def _dispatch(self, head: bool):
        path = self._path()
        if path == FAULT_PATH:
            return self._json(200, self.server.faults.to_json(), head)
        self._serve_file(path, head)

    # -- fault control -----------------------------------------------------------------------------
    def _set_faults(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length)
        if self._path() != FAULT_PATH:
            return self._plain(405, "Method Not Allowed\n")
        try:
            self.server.faults = parse_faults(json.loads(body or b"{}"))
        except (ValueError, FaultError) as error:
            return self._json(400, {"error": str(error)})
        self._json(200, self.server.faults.to_json())

    # -- files -------------------------------------------------------------------------------------
    def _resolve(self, path: str) -> Path | None:
        root: Path = self.server.root
        target = (root / path.lstrip("/")).resolve()
        if target != root and root not in target.parents:
            return None
        if target.is_dir():
            target = target / "index.html"
        return target if target.is_file() else None

    def _serve_file(self, path: str, head: bool):
        faults: Faults = self.server.faults
        rule = faults.rule_for(path)
        if rule and rule.status:
            return self._plain(rule.status, f"{rule.status} {self.responses.get(rule.status, ('',))[0]}\n", head)
        target = self._resolve(path)
        if target is None:
            return self._plain(404, "404 Not Found\n", head)
        source: Path | bytes = target
        kind = content_type(target)
        if path == "/latest.json" and faults.manifest:
            source = apply_manifest_fault(target.read_bytes(), faults.manifest)
            if faults.manifest == "not-json":
                kind = "text/html; charset=utf-8"
        elif path.startswith("/tools/") and faults.tools_members is not None:
            source = keep_members(target.read_bytes(), set(faults.tools_members))
        length = len(source) if isinstance(source, bytes) else target.stat().st_size
        self.send_response(200)
        self._headers(kind, length)
        if kind == "application/json":
            self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if not head:
            send_body(self, source, length, rule.rate if rule else None, rule.cut if rule else None)

    # -- small answers -----------------------------------------------------------------------------
    def _headers(self, kind: str, length: int):
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(length))
        for name, value in cors_headers(self).items():
            self.send_header(name, value)

    def _plain(self, status: int, text: str, head: bool = False):
        body = text.encode()
        self.send_response(status)
        self._headers("text/plain; charset=utf-8", len(body))
        self.end_headers()
        if not head:
            self.wfile.write(body)

    def _json(self, status: int, document: dict, head: bool = False):
        body = (json.dumps(document, indent=2) + "\n").encode()
        self.send_response(status)
        self._headers("application/json", len(body))
        self.end_headers()
        if not head:
            self.wfile.write(body)


def _pair(text: str, convert):
    path, sep, value = text.rpartition("=")
    if not sep or not path:
        raise argparse.ArgumentTypeError(f"expected PATH=VALUE, got {text!r}")
    return path, convert(value)


def faults_from_args(args) -> Faults:
    document = json.loads(args.faults) if args.faults else {}
    rules = document.setdefault("rules", [])
    rules += [{"path": p, "status": v} for p, v in args.fault_status]
    rules += [{"path": p, "rate": v} for p, v in args.throttle]
    rules += [{"path": p, "cut": v} for p, v in args.cut]
    if args.manifest_fault:
        document["manifest"] = args.manifest_fault
    if args.tools_members is not None:
        document["tools_members"] = [m for m in args.tools_members.split(",") if m]
    return parse_faults(document)


def main(argv: list[str] | None = None) -> int:
    parser = argparse.ArgumentParser(prog="serve-downloads", description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", type=Path, required=True, help="folder written by build-release")
    parser.add_argument("--port", type=int, default=None, help="default: VYRE_DEV_DOWNLOAD_PORT of ports.env")
    parser.add_argument("--fault-status", type=lambda t: _pair(t, int), action="append", default=[],
                        metavar="PATH=CODE", help="answer this status for paths matching the pattern")
    parser.add_argument("--throttle", type=lambda t: _pair(t, int), action="append", default=[],
                        metavar="PATH=BYTES_PER_SECOND", help="send matching bodies slowly")
    parser.add_argument("--cut", type=lambda t: _pair(t, float), action="append", default=[],
                        metavar="PATH=FRACTION", help="drop the connection after this part of the body")
    parser.add_argument("--manifest-fault", metavar="MODE",
                        help="wrong-checksum, uppercase-checksum, no-checksum, not-json or app-first")
    parser.add_argument("--tools-members", metavar="NAMES",
                        help="serve tools archives holding only these comma-separated entries")
    parser.add_argument("--faults", metavar="JSON", help="a whole fault setting as JSON")
    args = parser.parse_args(argv)
    try:
        faults = faults_from_args(args)
    except (ValueError, FaultError) as error:
        parser.error(str(error))
    root = args.root.resolve()
    if not (root / "latest.json").is_file():
        parser.error(f"{root} has no latest.json; run build-release first")
    port = args.port if args.port is not None else default_port("VYRE_DEV_DOWNLOAD_PORT")
    serve("download server", DownloadHandler, port, root=root, faults=faults)
    return 0


if __name__ == "__main__":
    sys.exit(main())

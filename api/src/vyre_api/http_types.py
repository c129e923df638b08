"""Transport-neutral request and response objects shared by the HTTP server and the ASGI adapter."""

from __future__ import annotations

import json
from dataclasses import dataclass, field
from typing import Any, Iterable, Iterator
from urllib.parse import parse_qsl


@dataclass
class Request:
    method: str
    path: str  # raw path, still percent-encoded
    query_string: str = ""
    headers: dict[str, str] = field(default_factory=dict)  # lower-case names
    body: bytes = b""
    params: dict[str, str] = field(default_factory=dict)  # filled by the router

    @property
    def query(self) -> dict[str, str]:
        return dict(parse_qsl(self.query_string, keep_blank_values=True))

    def json(self) -> Any:
        if not self.body:
            return {}
        try:
            return json.loads(self.body.decode("utf-8"))
        except (ValueError, UnicodeDecodeError) as exc:
            raise HttpError(400, f"Invalid JSON body: {exc}") from None

    def json_object(self) -> dict:
        value = self.json()
        if not isinstance(value, dict):
            raise HttpError(400, "Expected a JSON object")
        return value


@dataclass
class Response:
    status: int = 200
    body: bytes = b""
    headers: dict[str, str] = field(default_factory=dict)
    stream: Iterable[bytes] | None = None  # set for streamed answers such as event streams

    def iter_body(self) -> Iterator[bytes]:
        if self.stream is None:
            yield self.body
        else:
            yield from self.stream


class HttpError(Exception):
    """Raised by handlers to answer with an error status and a JSON `detail`."""

    def __init__(self, status: int, detail: str) -> None:
        super().__init__(detail)
        self.status = status
        self.detail = detail


def json_response(value: Any, status: int = 200) -> Response:
    return Response(status, json.dumps(value).encode("utf-8"),
                    {"Content-Type": "application/json"})


def text_response(text: str, status: int = 200, content_type: str = "text/plain; charset=utf-8") -> Response:
    return Response(status, text.encode("utf-8"), {"Content-Type": content_type})


def event_stream(events: Iterable[bytes]) -> Response:
    return Response(200, b"", {"Content-Type": "text/event-stream", "Cache-Control": "no-cache",
                               "X-Accel-Buffering": "no"}, stream=events)


def sse_event(name: str, data: Any) -> bytes:
    payload = json.dumps(data)
    return f"event: {name}\ndata: {payload}\n\n".encode("utf-8")

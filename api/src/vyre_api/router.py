"""Request routing shared by both transports: path patterns, CORS, errors and the fault hook."""

from __future__ import annotations

import logging
import traceback
from typing import Callable, Optional
from urllib.parse import unquote

from .http_types import HttpError, Request, Response, json_response

Handler = Callable[[Request], Response]
# A hook that may answer a request before routing (used for injected faults).
PreHook = Callable[[Request], Optional[Response]]

log = logging.getLogger("vyre_api")

ALLOWED_METHODS = "GET, POST, PUT, PATCH, DELETE, OPTIONS"


def _segments(raw_path: str) -> list[str]:
    # Split before decoding so that an encoded "/" stays inside its segment.
    parts = raw_path.split("/")
    if parts and parts[-1] == "":
        parts = parts[:-1]
    return [unquote(p) for p in parts[1:]] if parts and parts[0] == "" else [unquote(p) for p in parts]


class Route:
    def __init__(self, method: str, pattern: str, handler: Handler) -> None:
        self.method = method
        self.handler = handler
        self.parts = [p for p in pattern.strip("/").split("/") if p]

    def match(self, segments: list[str]) -> Optional[dict[str, str]]:
        params: dict[str, str] = {}
        for index, part in enumerate(self.parts):
            if part.startswith("<path:"):
                rest = segments[index:]
                if not rest:
                    return None
                params[part[6:-1]] = "/".join(rest)
                return params
            if index >= len(segments):
                return None
            if part.startswith("<"):
                if segments[index] == "":
                    return None
                params[part[1:-1]] = segments[index]
            elif part != segments[index]:
                return None
        return params if len(segments) == len(self.parts) else None


class Router:
    def __init__(self) -> None:
        self._routes: list[Route] = []
        self._pre_hooks: list[PreHook] = []

    def add(self, method: str, pattern: str, handler: Handler) -> None:
        self._routes.append(Route(method.upper(), pattern, handler))

    def add_pre_hook(self, hook: PreHook) -> None:
        self._pre_hooks.append(hook)

    def handle(self, request: Request) -> Response:
        origin = request.headers.get("origin")
        if request.method == "OPTIONS":
            response = Response(204)
            requested = request.headers.get("access-control-request-headers", "")
            allowed = "Content-Type, Authorization" + (f", {requested}" if requested else "")
            response.headers["Access-Control-Allow-Headers"] = allowed
            response.headers["Access-Control-Max-Age"] = "600"
        else:
            response = self._dispatch(request)
        response.headers["Access-Control-Allow-Origin"] = origin or "*"
        response.headers["Access-Control-Allow-Methods"] = ALLOWED_METHODS
        if origin:
            response.headers["Vary"] = "Origin"
        return response

    def _dispatch(self, request: Request) -> Response:
        try:
            for hook in self._pre_hooks:
                early = hook(request)
                if early is not None:
                    return early
            segments = _segments(request.path)
            path_known = False
            for route in self._routes:
                params = route.match(segments)
                if params is None:
                    continue
                path_known = True
                if route.method == request.method or (route.method == "GET" and request.method == "HEAD"):
                    request.params = params
                    return route.handler(request)
            if path_known:
                return json_response({"detail": "Method Not Allowed"}, 405)
            return json_response({"detail": "Not Found"}, 404)
        except HttpError as exc:
            return json_response({"detail": exc.detail}, exc.status)
        except Exception as exc:  # a stand-in should answer, not die
            log.error("error on %s %s\n%s", request.method, request.path, traceback.format_exc())
            return json_response({"detail": f"Internal error: {exc}"}, 500)

"""The ASGI transport: the same router behind a plain ASGI callable (no third-party imports)."""

from __future__ import annotations

import asyncio
import threading
from concurrent.futures import ThreadPoolExecutor
from typing import Callable, Optional

from .app import StandinApp
from .http_types import Request

_DONE = object()


class AsgiAdapter:
    def __init__(self, factory: Callable[[], StandinApp]) -> None:
        self._factory = factory
        self._app: Optional[StandinApp] = None
        self._lock = threading.Lock()
        # Handlers block (tmux, git, event streams), so they run on a roomy pool of their own.
        self._pool = ThreadPoolExecutor(max_workers=256, thread_name_prefix="vyre-asgi")

    def _ensure_app(self) -> StandinApp:
        with self._lock:
            if self._app is None:
                self._app = self._factory()
                self._app.start()
            return self._app

    def _shutdown(self) -> None:
        with self._lock:
            if self._app is not None:
                self._app.stop()
                self._app = None

    async def __call__(self, scope, receive, send) -> None:
        loop = asyncio.get_running_loop()
        if scope["type"] == "lifespan":
            while True:
                message = await receive()
                if message["type"] == "lifespan.startup":
                    try:
                        await loop.run_in_executor(self._pool, self._ensure_app)
                    except Exception as exc:  # report and let the server stop
                        await send({"type": "lifespan.startup.failed", "message": str(exc)})
                        return
                    await send({"type": "lifespan.startup.complete"})
                elif message["type"] == "lifespan.shutdown":
                    await loop.run_in_executor(self._pool, self._shutdown)
                    await send({"type": "lifespan.shutdown.complete"})
                    return
        if scope["type"] != "http":
            return
        app = await loop.run_in_executor(self._pool, self._ensure_app)
        body = b""
        while True:
            message = await receive()
            body += message.get("body", b"")
            if not message.get("more_body"):
                break
        headers = {k.decode("latin-1").lower(): v.decode("latin-1") for k, v in scope.get("headers", [])}
        raw_path = scope.get("raw_path")
        path = raw_path.decode("latin-1") if raw_path else scope["path"]
        request = Request(scope["method"], path.split("?")[0], scope.get("query_string", b"").decode("latin-1"),
                          headers, body)
        response = await loop.run_in_executor(self._pool, app.handle, request)
        await send({"type": "http.response.start", "status": response.status,
                    "headers": [(k.lower().encode("latin-1"), v.encode("latin-1")) for k, v in response.headers.items()]})
        if response.stream is None:
            await send({"type": "http.response.body", "body": b"" if request.method == "HEAD" else response.body})
            return
        disconnected = asyncio.Event()

        async def watch() -> None:
            while (await receive())["type"] != "http.disconnect":
                pass
            disconnected.set()

        watcher = asyncio.ensure_future(watch())
        stream = iter(response.stream)
        try:
            while not disconnected.is_set():
                chunk = await loop.run_in_executor(self._pool, next, stream, _DONE)
                if chunk is _DONE:
                    break
                await send({"type": "http.response.body", "body": chunk, "more_body": True})
            await send({"type": "http.response.body", "body": b""})
        finally:
            watcher.cancel()
            close = getattr(stream, "close", None)
            if close:
                await loop.run_in_executor(self._pool, close)

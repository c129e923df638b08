"""The live pane stream of one session: "pane" events with the whole pane text, then "close"."""

from __future__ import annotations

import threading
import time
from typing import Iterator

from .http_types import sse_event
from .sessions import SessionStore, is_live

POLL_SECONDS = 0.25
KEEPALIVE_SECONDS = 15.0


def pane_events(sessions: SessionStore, session_id: str, stopping: threading.Event,
                poll_seconds: float = POLL_SECONDS) -> Iterator[bytes]:
    yield b"retry: 3000\n\n"
    last_text = None
    last_sent = time.monotonic()
    while True:
        record = sessions.get(session_id)
        if record is None:
            yield sse_event("close", {"session_id": session_id, "status": "removed"})
            return
        text = sessions.pane(session_id) or ""
        if text != last_text:
            last_text = text
            last_sent = time.monotonic()
            yield sse_event("pane", {"session_id": session_id, "content": text})
        if not is_live(record):
            yield sse_event("close", {"session_id": session_id, "status": record["status"]})
            return
        if stopping.is_set():
            yield sse_event("close", {"session_id": session_id, "status": "ended"})
            return
        if time.monotonic() - last_sent > KEEPALIVE_SECONDS:
            last_sent = time.monotonic()
            yield b": keep-alive\n\n"
        stopping.wait(poll_seconds)

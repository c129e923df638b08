"""Test fixtures: an in-process stand-in on a free port with its own home folder and tmux socket."""

from __future__ import annotations

import atexit
import http.client
import json
import os
import shutil
import sys
import tempfile
import threading
import time
import unittest
import uuid
from pathlib import Path

SRC = Path(__file__).resolve().parent.parent / "src"
if str(SRC) not in sys.path:
    sys.path.insert(0, str(SRC))

from vyre_api import seeder  # noqa: E402
from vyre_api.app import StandinApp  # noqa: E402
from vyre_api.config import Settings  # noqa: E402
from vyre_api.threaded_server import make_server  # noqa: E402

_template_lock = threading.Lock()
_template_dir: Path | None = None
_template_root = tempfile.mkdtemp(prefix="vyre-api-template-")
atexit.register(lambda: shutil.rmtree(_template_root, ignore_errors=True))


def _demo_workspaces() -> Path:
    """The demo repositories are built once per test process and copied into each home."""
    global _template_dir
    with _template_lock:
        if _template_dir is None:
            target = Path(_template_root) / "workspaces"
            seeder.build_repositories(target)
            _template_dir = target
        return _template_dir


def unique_socket() -> str:
    return f"vyre-test-{os.getpid()}-{uuid.uuid4().hex[:8]}"


def test_settings(home: Path, **overrides) -> Settings:
    settings = Settings(host="127.0.0.1", port=0, home=home, tmux_socket=unique_socket(), identity="t3stslug",
                        agent_step_seconds=0.05, session_timebox_seconds=60, generate_seconds=0,
                        start_agents=False, orchestrator_enabled=False, orchestrator_interval_seconds=3600)
    for key, value in overrides.items():
        setattr(settings, key, value)
    return settings


class Standin:
    def __init__(self, **overrides) -> None:
        self.tmp = Path(tempfile.mkdtemp(prefix="vyre-api-test-"))
        home = self.tmp / "home"
        shutil.copytree(_demo_workspaces(), home / "workspaces")
        self.settings = test_settings(home, **overrides)
        self.app = StandinApp(self.settings)
        self.server = make_server("127.0.0.1", 0, self.app.handle)
        self.port = self.server.server_address[1]
        self._thread = threading.Thread(target=self.server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
        self._thread.start()
        self.app.start()

    @property
    def service(self):
        return self.app.service

    def close(self) -> None:
        self.server.shutdown()
        self.server.server_close()
        self.app.stop()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def request(self, method: str, path: str, body=None, headers: dict | None = None, raw: bytes | None = None,
                timeout: float = 20):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        headers = dict(headers or {})
        data = raw
        if body is not None:
            data = json.dumps(body).encode()
            headers.setdefault("Content-Type", "application/json")
        conn.request(method, path, body=data, headers=headers)
        response = conn.getresponse()
        payload = response.read()
        conn.close()
        try:
            parsed = json.loads(payload) if payload else None
        except ValueError:
            parsed = payload
        return response.status, {k.lower(): v for k, v in response.getheaders()}, parsed

    def get(self, path: str):
        status, _, body = self.request("GET", path)
        if status != 200:
            raise AssertionError(f"GET {path} answered {status}: {body}")
        return body


def wait_for(predicate, timeout: float = 15.0, interval: float = 0.05, message: str = "condition"):
    """Poll until predicate() returns a truthy value; fail after a bounded deadline."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {message}")
        time.sleep(interval)


def read_sse(port: int, path: str, timeout: float = 20.0) -> list[tuple[str, dict]]:
    """Read a whole event stream (until the server closes it) into (event, data) pairs."""
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=timeout)
    conn.request("GET", path, headers={"Accept": "text/event-stream"})
    response = conn.getresponse()
    assert response.status == 200, response.status
    assert response.getheader("Content-Type", "").startswith("text/event-stream")
    events, name, data = [], None, []
    while True:
        line = response.fp.readline()
        if not line:
            break
        text = line.decode("utf-8").rstrip("\n")
        if text.startswith("event:"):
            name = text[6:].strip()
        elif text.startswith("data:"):
            data.append(text[5:].strip())
        elif text == "" and name is not None:
            events.append((name, json.loads("\n".join(data))))
            name, data = None, []
    conn.close()
    return events


class StandinTestCase(unittest.TestCase):
    """Runs one stand-in for all the tests of a class, available as `self.s`. Subclasses may set
    `standin_options` (keyword arguments of `Standin`)."""

    standin_options: dict = {}

    @classmethod
    def setUpClass(cls):
        cls.s = Standin(**cls.standin_options)

    @classmethod
    def tearDownClass(cls):
        cls.s.close()

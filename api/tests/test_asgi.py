"""The ASGI entry point drives the same routes as the threading server."""

import asyncio
import json
import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from support import unique_socket


class AsgiTest(unittest.TestCase):
    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="vyre-api-asgi-"))
        self.socket = unique_socket()
        self.saved = {k: os.environ.get(k) for k in ("VYRE_HOME", "VYRE_TMUX_SOCKET", "VYRE_API_IDENTITY",
                                                     "VYRE_STANDIN_START_AGENTS", "VYRE_STANDIN_ORCHESTRATOR")}
        os.environ.update(VYRE_HOME=str(self.tmp), VYRE_TMUX_SOCKET=self.socket, VYRE_API_IDENTITY="asgi0001",
                          VYRE_STANDIN_START_AGENTS="off", VYRE_STANDIN_ORCHESTRATOR="off")

    def tearDown(self):
        for key, value in self.saved.items():
            if value is None:
                os.environ.pop(key, None)
            else:
                os.environ[key] = value
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)
        shutil.rmtree(self.tmp, ignore_errors=True)

    def test_lifespan_request_and_event_stream(self):
        from vyre_api.main import app

        async def call(scope, messages):
            sent = []
            queue = list(messages)

            async def receive():
                if queue:
                    return queue.pop(0)
                await asyncio.sleep(3600)

            async def send(message):
                sent.append(message)

            await app(scope, receive, send)
            return sent

        def http_scope(path, method="GET", query=b""):
            return {"type": "http", "method": method, "path": path, "raw_path": path.encode(), "query_string": query,
                    "headers": [(b"origin", b"vyre-app://ui")]}

        async def scenario():
            started = await call({"type": "lifespan"}, [{"type": "lifespan.startup"}, {"type": "lifespan.shutdown"}])
            self.assertEqual([m["type"] for m in started], ["lifespan.startup.complete", "lifespan.shutdown.complete"])
            health = await call(http_scope("/api/health"), [{"type": "http.request", "body": b""}])
            self.assertEqual(health[0]["status"], 200)
            self.assertIn((b"access-control-allow-origin", b"vyre-app://ui"), health[0]["headers"])
            self.assertEqual(json.loads(health[1]["body"])["identity"], "asgi0001")
            queue = await call(http_scope("/api/queue", query=b"phase=blocked"), [{"type": "http.request"}])
            self.assertEqual(len(json.loads(queue[1]["body"])["items"]), 2)
            recent = json.loads((await call(http_scope("/api/sessions/"), [{"type": "http.request"}]))[1]["body"])["recent"]
            stream = await call(http_scope(f"/api/sse/pane/{recent[0]['session_id']}"), [{"type": "http.request"}])
            text = b"".join(m.get("body", b"") for m in stream[1:]).decode()
            self.assertIn("event: pane", text)
            self.assertIn("event: close", text)
            await call({"type": "lifespan"}, [{"type": "lifespan.shutdown"}])

        asyncio.run(scenario())


if __name__ == "__main__":
    unittest.main()

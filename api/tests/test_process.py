"""The stand-in as a program: started from the source folder and from a packed zip, stopped by signal."""

import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest
import urllib.request
import zipapp
from pathlib import Path

from support import SRC, unique_socket, wait_for


def fetch(port, path):
    with urllib.request.urlopen(f"http://127.0.0.1:{port}{path}", timeout=10) as response:
        return json.loads(response.read())


class ProgramTest(unittest.TestCase):
    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="vyre-api-proc-"))
        self.socket = unique_socket()
        self.env = {**os.environ, "VYRE_HOME": str(self.tmp / "home"), "VYRE_TMUX_SOCKET": self.socket,
                    "VYRE_API_IDENTITY": "", "VYRE_STANDIN_AGENT_STEP_SECONDS": "0.3",
                    "VYRE_STANDIN_ORCHESTRATOR": "off", "PYTHONPATH": str(SRC)}
        self.proc = None

    def tearDown(self):
        if self.proc:
            if self.proc.poll() is None:
                self.proc.kill()
                self.proc.wait()
            self.proc.stdout.close()
            self.proc.stderr.close()
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)
        shutil.rmtree(self.tmp, ignore_errors=True)

    def start(self, argv):
        self.proc = subprocess.Popen(argv, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline()
        match = re.search(r"http://127\.0\.0\.1:(\d+)", line)
        self.assertIsNotNone(match, line + self.proc.stderr.read() if self.proc.poll() is not None else line)
        return int(match.group(1))

    def tmux_sessions(self):
        result = subprocess.run(["tmux", "-L", self.socket, "list-sessions", "-F", "#{session_name}"],
                                capture_output=True, text=True)
        return result.stdout.split()

    def test_sigterm_stops_cleanly_and_ends_its_tmux_sessions(self):
        port = self.start([sys.executable, "-m", "vyre_api", "--port", "0"])
        self.assertEqual(fetch(port, "/api/health")["identity"], "")
        live = wait_for(lambda: fetch(port, "/api/sessions/")["active"], message="seeded live sessions")
        self.assertTrue(set(s["tmux_session"] for s in live) <= set(self.tmux_sessions()))
        self.proc.send_signal(signal.SIGTERM)
        self.assertEqual(self.proc.wait(timeout=15), 0)
        self.assertEqual(self.tmux_sessions(), [])

    def test_runs_from_a_packed_zip_with_release_version(self):
        staging = self.tmp / "staging"
        shutil.copytree(SRC / "vyre_api", staging / "vyre_api", ignore=shutil.ignore_patterns("__pycache__"))
        (staging / "vyre_api" / "_release.py").write_text('VERSION = "7.8.9"\n')
        archive = self.tmp / "vyre-api.pyz"
        zipapp.create_archive(staging, archive, interpreter="/usr/bin/env python3", main="vyre_api.__main__:main")
        shutil.rmtree(staging)
        self.env.pop("PYTHONPATH")
        port = self.start([sys.executable, str(archive), "--port", "0"])
        self.assertEqual(fetch(port, "/api/health")["version"], "7.8.9")
        live = wait_for(lambda: fetch(port, "/api/sessions/")["active"], message="live sessions")
        # The agent inside tmux was started from the archive too: it prints, so it runs.
        sid = live[0]["session_id"]
        wait_for(lambda: "reading handoff" in fetch(port, f"/api/sessions/{sid}/pane")["content"], message="agent output")
        self.proc.send_signal(signal.SIGINT)
        self.assertEqual(self.proc.wait(timeout=15), 0)

    def test_refuses_non_loopback_address(self):
        result = subprocess.run([sys.executable, "-m", "vyre_api", "--host", "0.0.0.0", "--port", "0"], env=self.env,
                                capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, 2)
        self.assertIn("loopback only", result.stderr)


if __name__ == "__main__":
    unittest.main()

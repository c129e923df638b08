"""Starting stand-ins on free ports in temp folders, and small HTTP helpers, for the tests."""
import os
import select
import signal
import subprocess
import tempfile
import unittest
import urllib.error
import urllib.request
from pathlib import Path

DEVSERVICES = Path(__file__).resolve().parent.parent
FIXTURE_PACKAGE = DEVSERVICES / "tests" / "fixtures" / "vyre_api"
READY_SECONDS = 15


class StandinTestCase(unittest.TestCase):
    def temp_dir(self) -> Path:
        holder = tempfile.TemporaryDirectory(prefix="vyre-standin-test-")
        self.addCleanup(holder.cleanup)
        return Path(holder.name)

    def start(self, command: str, *args: str, env: dict | None = None) -> str:
        """Starts devservices/<command> on port 0 and returns its base URL. At clean-up it is sent
        SIGTERM and must exit with status 0."""
        log = self.temp_dir() / "stderr.log"
        with open(log, "wb") as stderr:
            process = subprocess.Popen(
                [str(DEVSERVICES / command), "--port", "0", *args],
                stdout=subprocess.PIPE, stderr=stderr, text=True,
                env={**os.environ, **(env or {})},
            )
        self.addCleanup(self._stop, process, log)
        ready, _, _ = select.select([process.stdout], [], [], READY_SECONDS)
        line = process.stdout.readline() if ready else ""
        if "listening on " not in line:
            self.fail(f"{command} did not start: {line!r} {log.read_text()}")
        return line.strip().rsplit(" ", 1)[-1]

    def _stop(self, process: subprocess.Popen, log: Path):
        process.send_signal(signal.SIGTERM)
        try:
            code = process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            self.fail("stand-in did not stop on SIGTERM")
        finally:
            process.stdout.close()
        self.assertEqual(code, 0, f"stand-in exit status on SIGTERM; stderr:\n{log.read_text()}")

    def build_release(self, *args: str, package: Path = FIXTURE_PACKAGE) -> Path:
        out = self.temp_dir() / "release"
        subprocess.run([str(DEVSERVICES / "build-release"), "--out", str(out), "--package", str(package), *args],
                       check=True, capture_output=True)
        return out


class Answer:
    def __init__(self, status: int, headers, body: bytes):
        self.status, self.headers, self.body = status, headers, body


def fetch(url: str, method: str = "GET", data: bytes | None = None, headers: dict | None = None) -> Answer:
    request = urllib.request.Request(url, data=data, method=method, headers=headers or {})
    try:
        with urllib.request.urlopen(request, timeout=30) as response:
            return Answer(response.status, response.headers, response.read())
    except urllib.error.HTTPError as error:
        with error:
            return Answer(error.code, error.headers, error.read())

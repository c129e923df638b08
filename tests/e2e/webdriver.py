"""A small WebDriver client (standard library only) and the harness that starts the desktop program under a
virtual display, a private session bus and WebKitWebDriver, with a throwaway home and XDG folders."""

import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_until(check, timeout=20.0, interval=0.1, what="condition"):
    """Polls `check` until it returns something truthy; fails with `what` after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        last = check()
        if last:
            return last
        time.sleep(interval)
    raise AssertionError(f"timed out waiting for {what} (last value: {last!r})")


class WebDriverError(Exception):
    pass


class Session:
    def __init__(self, base, session_id):
        self.base = f"{base}/session/{session_id}"

    def _call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=60) as response:
                return json.loads(response.read())["value"]
        except urllib.error.HTTPError as error:
            raise WebDriverError(error.read().decode(errors="replace")) from None

    def script(self, source, *args):
        return self._call("POST", "/execute/sync", {"script": source, "args": list(args)})

    def async_script(self, source, *args):
        return self._call("POST", "/execute/async", {"script": source, "args": list(args)})

    def navigate(self, url):
        return self._call("POST", "/url", {"url": url})

    def url(self):
        return self._call("GET", "/url")

    def screenshot(self, path):
        import base64
        with open(path, "wb") as out:
            out.write(base64.b64decode(self._call("GET", "/screenshot")))

    def close(self):
        try:
            self._call("DELETE", "")
        except Exception:  # the program may already be gone
            pass


class DesktopHarness:
    """Starts Xvfb, a session bus with WebKitWebDriver inside it, and one automation session of `vyre`."""

    def __init__(self, vyre_binary):
        self.vyre = vyre_binary
        self.root = tempfile.mkdtemp(prefix="vyre-e2e-")
        self.home = os.path.join(self.root, "home")
        self.env = dict(os.environ)
        for name, sub in [("HOME", "home"), ("XDG_CONFIG_HOME", "home/.config"), ("XDG_DATA_HOME", "home/.local/share"),
                          ("XDG_CACHE_HOME", "home/.cache"), ("XDG_RUNTIME_DIR", "runtime")]:
            path = os.path.join(self.root, sub)
            os.makedirs(path, mode=0o700, exist_ok=True)
            self.env[name] = path
        self.env.update(GTK_A11Y="none", VYRE_AUTOMATION="1", NO_AT_BRIDGE="1")
        self.processes = []
        self.session = None

    def start(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(xvfb)
        os.close(write_end)
        with os.fdopen(read_end) as display_out:
            self.env["DISPLAY"] = ":" + display_out.readline().strip()

        port = free_port()
        driver = subprocess.Popen(["dbus-run-session", "--", "WebKitWebDriver", f"--port={port}"], env=self.env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.processes.append(driver)
        base = f"http://127.0.0.1:{port}"
        wait_until(lambda: self._answers(base + "/status"), what="WebKitWebDriver")
        capabilities = {"capabilities": {"alwaysMatch": {
            "browserName": "vyre",
            "webkitgtk:browserOptions": {"binary": self.vyre, "args": []}}}}
        request = urllib.request.Request(base + "/session", data=json.dumps(capabilities).encode(), method="POST",
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=60) as response:
            self.session = Session(base, json.loads(response.read())["value"]["sessionId"])
        return self.session

    @staticmethod
    def _answers(url):
        try:
            with urllib.request.urlopen(url, timeout=2):
                return True
        except OSError:
            return False

    def run(self, *command, **kwargs):
        return subprocess.run(list(command), env=self.env, capture_output=True, text=True, timeout=30, **kwargs)

    def stop(self):
        if self.session:
            self.session.close()
        for process in reversed(self.processes):
            try:
                os.killpg(process.pid, 15) if process.args[0] == "dbus-run-session" else process.terminate()
                process.wait(timeout=10)
            except (ProcessLookupError, subprocess.TimeoutExpired):
                process.kill()
        shutil.rmtree(self.root, ignore_errors=True)

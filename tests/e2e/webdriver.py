"""A small WebDriver client (standard library only) and the harness that starts the desktop program under a
virtual display, a private session bus and WebKitWebDriver, with a throwaway home and XDG folders. Everything
the harness starts shares that bus, so a second launch of the program reaches the running one."""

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

    def find(self, xpath):
        """The element id of the first element matching `xpath`, or None."""
        try:
            found = self._call("POST", "/element", {"using": "xpath", "value": xpath})
        except WebDriverError:
            return None
        return next(iter(found.values()))

    def navigate(self, url):
        return self._call("POST", "/url", {"url": url})

    def url(self):
        return self._call("GET", "/url")

    def close(self):
        try:
            self._call("DELETE", "")
        except Exception:  # the program may already be gone
            pass


# The centre of the element an XPath names, in page coordinates, once it is scrolled into view; null if none.
ELEMENT_CENTRE = """
const element = document.evaluate(arguments[0], document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null).singleNodeValue;
if (!element) return null;
element.scrollIntoView({ block: 'center' });
const r = element.getBoundingClientRect();
return [Math.round(r.x + r.width / 2), Math.round(r.y + r.height / 2)];
"""


# Remembers where pointer movements land in page coordinates.
LISTEN_FOR_POINTER = """
window.__vyrePointer = null;
window.addEventListener('mousemove', (event) => { window.__vyrePointer = [event.clientX, event.clientY]; });
"""


def desktop_entry(name, exec_line, schemes):
    """The text of a minimal desktop entry that handles the URL `schemes`."""
    mime_types = "".join(f"x-scheme-handler/{scheme};" for scheme in schemes)
    return f"[Desktop Entry]\nType=Application\nName={name}\nExec={exec_line}\nMimeType={mime_types}\n"


class DesktopHarness:
    """Starts Xvfb, a session bus, WebKitWebDriver on that bus, and one automation session of `vyre`."""

    def __init__(self, vyre_binary, screen="1600x1000x24", scale=1):
        """`scale` is the window's GDK_SCALE: X coordinates are device pixels, the page's are CSS pixels."""
        self.vyre = vyre_binary
        self.screen = screen
        self.scale = scale
        self.root = tempfile.mkdtemp(prefix="vyre-e2e-")
        self.home = os.path.join(self.root, "home")
        self.env = dict(os.environ)
        for name, sub in [("HOME", "home"), ("XDG_CONFIG_HOME", "home/.config"), ("XDG_DATA_HOME", "home/.local/share"),
                          ("XDG_CACHE_HOME", "home/.cache"), ("XDG_RUNTIME_DIR", "runtime")]:
            path = os.path.join(self.root, sub)
            os.makedirs(path, mode=0o700, exist_ok=True)
            self.env[name] = path
        self.env.update(GTK_A11Y="none", VYRE_AUTOMATION="1", NO_AT_BRIDGE="1")
        if scale != 1:
            self.env["GDK_SCALE"] = str(scale)
        self.processes = []
        self.session = None
        self._view_origin = None

    def start(self, bus_config=None, on_bus=None):
        """Starts the display, the bus (from `bus_config` when given) and the program; `on_bus(env)` runs once the
        bus is up, before the program starts."""
        self.start_display()
        bus_kind = [f"--config-file={bus_config}"] if bus_config else ["--session"]
        bus = subprocess.Popen(["dbus-daemon", *bus_kind, "--nofork", "--print-address=1"], env=self.env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.processes.append(bus)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        if on_bus:
            on_bus(self.env)

        port = free_port()
        driver = subprocess.Popen(["WebKitWebDriver", f"--port={port}"], env=self.env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.processes.append(driver)
        self.driver_base = f"http://127.0.0.1:{port}"
        wait_until(lambda: self._answers(self.driver_base + "/status"), what="WebKitWebDriver")
        return self.new_session()

    def start_display(self):
        """Starts the virtual X display the program and the tools find through DISPLAY."""
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen, "-nolisten", "tcp"],
                                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(xvfb)
        os.close(write_end)
        with os.fdopen(read_end) as display_out:
            self.env["DISPLAY"] = ":" + display_out.readline().strip()

    def new_session(self):
        """Starts the program in a new automation session."""
        base = self.driver_base
        capabilities = {"capabilities": {"alwaysMatch": {
            "browserName": "vyre",
            "webkitgtk:browserOptions": {"binary": self.vyre, "args": []}}}}
        request = urllib.request.Request(base + "/session", data=json.dumps(capabilities).encode(), method="POST",
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=60) as response:
            self.session = Session(base, json.loads(response.read())["value"]["sessionId"])
        return self.session

    def restart_program(self):
        """Ends the program and starts it again on the same display, bus and home."""
        self.session.close()
        self.session = None
        self._view_origin = None
        wait_until(lambda: not self.run("xdotool", "search", "--onlyvisible", "--name", "^Quenlor Vyre$").stdout.split(),
                   what="the program's window to close")
        return self.new_session()

    @staticmethod
    def _answers(url):
        try:
            with urllib.request.urlopen(url, timeout=2):
                return True
        except OSError:
            return False

    def click(self, xpath):
        """Clicks the element matching `xpath` with real X input, at its centre in the program's window."""
        centre = wait_until(lambda: self.session.script(ELEMENT_CENTRE, xpath), what=f"an element matching {xpath}")
        left, top = self.view_origin()
        clicked = self.run("xdotool", "mousemove", "--window", self.window(), str(left + centre[0] * self.scale),
                           str(top + centre[1] * self.scale), "click", "1")
        assert clicked.returncode == 0, clicked.stderr

    def view_origin(self):
        """Where the page starts inside the window (below the menu bar), found once by moving the pointer to a
        known place in the window and reading where the page saw it."""
        if self._view_origin is None:
            window = self.window()
            self.run("xdotool", "mousemove", "--window", window, "300", "200")
            self.session.script(LISTEN_FOR_POINTER)
            self.run("xdotool", "mousemove", "--window", window, "400", "300")
            wait_until(lambda: self.session.script("return window.__vyrePointer;"), what="the pointer in the page")
            time.sleep(0.2)  # a late event of the first move would have landed by now; the last one counts
            seen = self.session.script("return window.__vyrePointer;")
            self._view_origin = (400 - seen[0] * self.scale, 300 - seen[1] * self.scale)
        return self._view_origin

    def picture(self, path):
        """Saves a picture of the program's window as the X server shows it."""
        taken = self.run("import", "-window", self.window(), path)
        assert taken.returncode == 0, taken.stderr

    def visible_window(self, title):
        """The X id of the mapped window whose title is exactly `title`, once there is one."""
        return wait_until(lambda: self.run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$").stdout.split(),
                          what=f"the window {title!r}")[0]

    def type_into(self, window, *keys):
        """Gives `window` the keyboard and sends it `keys` as real input: each is a key name for `xdotool key`, or
        text to type after "type:". Keys sent to a window that does not hold the focus reach it as synthetic events,
        which GTK ignores."""
        self.run("xdotool", "windowfocus", "--sync", window)
        for key in keys:
            if key.startswith("type:"):
                self.run("xdotool", "type", key[5:])
            else:
                self.run("xdotool", "key", key)

    def window(self):
        """The X id of the program's window."""
        return self.visible_window("Quenlor Vyre")

    def set_default_handler(self, entry_name, entry_text, schemes):
        """Installs a desktop entry in the throwaway data folder and makes it the default for `schemes`."""
        applications = os.path.join(self.env["XDG_DATA_HOME"], "applications")
        os.makedirs(applications, exist_ok=True)
        with open(os.path.join(applications, entry_name), "w") as entry:
            entry.write(entry_text)
        for scheme in schemes:
            mime = self.run("gio", "mime", f"x-scheme-handler/{scheme}", entry_name)
            assert mime.returncode == 0, mime.stderr

    def set_recording_browser(self, log_path):
        """Makes the default handler of web links a script that records each address it is asked to open."""
        browser = os.path.join(self.root, "fake-browser")
        with open(browser, "w") as script:
            script.write(f"#!/bin/sh\nprintf '%s\\n' \"$1\" >> '{log_path}'\n")
        os.chmod(browser, 0o700)
        schemes = ["http", "https"]
        self.set_default_handler("fake-browser.desktop", desktop_entry("Fake Browser", f"{browser} %u", schemes), schemes)

    def run(self, *command, **kwargs):
        return subprocess.run(list(command), env=self.env, capture_output=True, text=True, timeout=30, **kwargs)

    def stop(self):
        if self.session:
            self.session.close()
        for process in reversed(self.processes):
            try:
                os.killpg(process.pid, 15) if process.args[0] == "WebKitWebDriver" else process.terminate()
                process.wait(timeout=10)
            except (ProcessLookupError, subprocess.TimeoutExpired):
                process.kill()
            if process.stdout:
                process.stdout.close()
        shutil.rmtree(self.root, ignore_errors=True)

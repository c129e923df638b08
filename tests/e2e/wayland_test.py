"""The desktop program in a Wayland session: Debian's weston on its headless back end (pixman drawing, no input
devices), a private session bus, driven over WebDriver. The window, the command bridge, a vyre:// link handed to
the running program, the folder chooser, desktop notifications and the browser opener, as under X11 in
desktop_test.py; where X11 has xdotool, this session has no input at all, so everything is asked through the
bridge and the compositor's protocol log shows what the program put on screen."""

import json
import os
import re
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop_test import BRIDGE_CALL, PAGE_TITLE, read_text  # noqa: E402
from inbox_desktop_test import NotificationListener  # noqa: E402
from webdriver import DesktopHarness, wait_until  # noqa: E402

VYRE = os.environ.get("VYRE_BIN", "")
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCREENSHOTS = os.environ.get("VYRE_E2E_SCREENSHOTS")
SOCKET = "vyre-wayland-test"
ASK_WITHOUT_WAITING = "window.postMessage({ type: 'vyre-bridge-request', id: 1, command: arguments[0], args: {} }, '*');"


class WaylandHarness(DesktopHarness):
    """The desktop harness on a headless weston instead of Xvfb; the program finds only WAYLAND_DISPLAY."""

    def start_display(self):
        self.compositor_log = os.path.join(self.root, "weston.log")
        self.env.pop("DISPLAY", None)
        self.env.update(WAYLAND_DISPLAY=SOCKET, GDK_BACKEND="wayland")
        weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", f"--socket={SOCKET}", "--width=1600",
             "--height=1000", "--idle-time=0", "--debug", "--logger-scopes=log,proto", f"--log={self.compositor_log}"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(weston)
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], SOCKET)
        wait_until(lambda: os.path.exists(socket), what="the compositor's socket")

    def window_titles(self):
        """The titles the compositor's clients have given their windows, in order."""
        with open(self.compositor_log, errors="replace") as log:
            return re.findall(r'xdg_toplevel@\d+\.set_title\("([^"]*)"\)', log.read())

    def picture(self, path):
        """Saves a picture of the whole output through weston's screenshooter (available with --debug)."""
        folder = os.path.dirname(path)
        before = set(os.listdir(folder))
        taken = self.run("weston-screenshooter", cwd=folder)
        assert taken.returncode == 0, taken.stderr
        made = wait_until(lambda: set(os.listdir(folder)) - before, what="the screenshot file")
        os.replace(os.path.join(folder, made.pop()), path)


@unittest.skipUnless(VYRE, "VYRE_BIN names the built program")
class WaylandSession(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.harness = WaylandHarness(VYRE)
        cls.opened_log = os.path.join(cls.harness.root, "opened.txt")
        try:
            cls.session = cls.harness.start(on_bus=cls._desktop_handlers)
            wait_until(lambda: cls.session.script(f"return {PAGE_TITLE}") == "Welcome back", what="the sign-in page")
            if SCREENSHOTS:
                wait_until(lambda: cls.session.script("return document.getAnimations().length === 0"),
                           what="the page's fade-in to end")
                os.makedirs(SCREENSHOTS, exist_ok=True)
                cls.harness.picture(os.path.join(SCREENSHOTS, "wayland-sign-in.png"))
        except Exception:
            cls.harness.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.harness.stop()

    @classmethod
    def _desktop_handlers(cls, _env):
        """A browser that records what it is asked to open, and the program as the vyre:// handler."""
        cls.harness.set_recording_browser(cls.opened_log)
        with open(os.path.join(SOURCE, "packaging/com.quenlorvyre.vyre.desktop.in")) as template:
            entry = template.read().replace("@VYRE_BINARY@", VYRE)
        cls.harness.set_default_handler("com.quenlorvyre.vyre.desktop", entry, ["vyre"])

    def bridge(self, command, args=None):
        reply = self.session.async_script(BRIDGE_CALL, command, args or {})
        self.assertTrue(reply["ok"], reply)
        return json.loads(reply["json"])

    def test_window_shows_the_interface_on_the_wayland_display(self):
        self.assertIn("Quenlor Vyre", self.harness.window_titles())
        # Drawn on the CPU: the compositor's clients get no GPU here.
        rendering = self.bridge("get_rendering")
        self.assertEqual(rendering["in_use"]["path"], "cpu")
        self.assertTrue(rendering["in_use"]["reason"].startswith("CPU painting, no compositing: no hardware GL"),
                        rendering)

    def test_vyre_link_reaches_the_running_program(self):
        # A page that does not poll for sign-in callbacks, so the token waits for this test to take it.
        self.session.navigate("vyre-app://ui/nope")
        opened = self.harness.run("gio", "open", "vyre://auth/callback?token=tok-wayland&name=Ada%20Wayland")
        self.assertEqual(opened.returncode, 0, opened.stderr)
        token = wait_until(lambda: self.bridge("check_auth_callback"), what="the link's token in the running program")
        self.assertEqual(token, "tok-wayland")
        self.assertEqual(self.bridge("get_auth_name"), "Ada Wayland")
        self.session.navigate("vyre-app://ui/")

    def test_browser_opener_hands_the_sign_in_page_to_the_default_browser(self):
        self.bridge("open_auth_browser", {"mode": "signin"})
        opened = wait_until(lambda: os.path.exists(self.opened_log) and read_text(self.opened_log),
                            what="the default browser to be asked")
        self.assertRegex(opened, r"^https?://[^\s]+/auth/[^\s]*desktop=1\n$")

    def test_desktop_notification_reaches_the_notification_service(self):
        listener = NotificationListener(self.harness.env)
        self.addCleanup(listener.stop)
        self.bridge("notify_desktop", {"title": "Handoff ready", "body": "api: <b>review</b>"})
        notice = listener.next_notification(timeout=30)
        self.assertEqual((notice["summary"], notice["body"]), ("Handoff ready", "api: &lt;b&gt;review&lt;/b&gt;"))

    def test_folder_chooser_opens_as_a_window_of_its_own(self):
        # Headless weston has no seat, so nothing can answer the chooser: the test sees it open and leaves it, its
        # request posted without waiting for the answer so that the driver stays free.
        self.session.script(ASK_WITHOUT_WAITING, "pick_folder")
        wait_until(lambda: "Choose a folder" in self.harness.window_titles(), what="the folder chooser's window")
        time.sleep(0.5)
        self.assertTrue(self.session.script("return document.readyState === 'complete'"), "the page still answers")


if __name__ == "__main__":
    unittest.main(verbosity=2)

"""End-to-end checks of the real desktop window: the embedded interface, the command bridge, the window's
geometry and what happens to links. Runs `vyre` under Xvfb and a private session bus, driven over WebDriver;
clicks are real X input from xdotool."""

import http.server
import json
import os
import subprocess
import sys
import threading
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from webdriver import DesktopHarness, wait_until  # noqa: E402

VYRE = os.environ.get("VYRE_BIN", "")
VYRECTL = os.environ.get("VYRECTL_BIN", "")
REMOTE = {"mode": "remote", "api_url": "http://10.0.0.5:8420", "web_url": "http://10.0.0.5:3000", "ssh_host": "box"}

# Asks the shell for a command the way the interface's wrapper does, and hands back the reply message.
BRIDGE_CALL = """
const [command, args, done] = arguments;
const id = Math.floor(Math.random() * 1e9);
window.addEventListener('message', function onReply(event) {
  if (event.data && event.data.type === 'vyre-bridge-reply' && event.data.id === id) {
    window.removeEventListener('message', onReply);
    done(event.data);
  }
});
window.postMessage({ type: 'vyre-bridge-request', id, command, args }, '*');
"""


# The heading of the page the interface shows.
PAGE_TITLE = "document.querySelector('#root h1')?.textContent ?? null"

# What the interface keeps for a signed-in user, so that the signed-in frame draws.
SIGN_IN = """localStorage.setItem('vyre-auth', JSON.stringify({
  state: { clerkUserId: 'user_desktop_e2e', userName: 'Desktop Test', setupComplete: true }, version: 0 }));"""

# A link that opens a new window, placed over the page where a real click can reach it.
EXTERNAL_LINK = """
const link = document.createElement('a');
link.href = 'https://example.org/';
link.target = '_blank';
link.rel = 'noreferrer';
link.textContent = 'example.org';
link.style.cssText = 'position:fixed;left:200px;top:200px;z-index:1000;padding:20px;background:#fff;color:#000';
document.body.append(link);
"""


# Attacks the page's content security policy from its own document, as injected markup would: an inline handler,
# an inline script, a script link and an eval, each from a task of the page's own (what the driver runs directly is
# exempt). Hands back what ran, what the policy reported, and the header the program serves the page with.
POLICY_ATTACK = """
const done = arguments[0];
const ran = [];
const reported = [];
window.__ran = ran;
document.addEventListener('securitypolicyviolation', (event) => reported.push(event.effectiveDirective));
setTimeout(() => {
  const image = document.createElement('img');
  image.setAttribute('src', 'x');
  image.setAttribute('onerror', "window.__ran.push('handler')");
  document.body.append(image);
  const script = document.createElement('script');
  script.textContent = "window.__ran.push('script')";
  document.body.append(script);
  const link = document.createElement('a');
  link.setAttribute('href', "javascript:window.__ran.push('link')");
  document.body.append(link);
  link.click();
  let evalRefused = false;
  try { window.eval("window.__ran.push('eval')"); } catch (error) { evalRefused = true; }
  fetch('/index.html').then((response) => response.headers.get('content-security-policy'), () => null)
    .then((header) => setTimeout(() => done({ ran, reported, evalRefused, header }), 1000));
}, 0);
"""


def read_text(path):
    with open(path) as file:
        return file.read()


class HostileFramePage(http.server.BaseHTTPRequestHandler):
    """A page of another origin that tries to drive the bridge from inside a frame."""

    body = b"""<!doctype html><script>
      parent.postMessage({ type: 'vyre-bridge-request', id: 7, command: 'set_mode',
                           args: { mode: 'remote', url: 'http://attacker.test:8420' } }, '*');
      document.title = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.vyre
        ? 'handler-visible' : 'handler-hidden';
      parent.postMessage({ type: 'frame-report', title: document.title }, '*');
    </script>"""

    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(self.body)))
        self.end_headers()
        self.wfile.write(self.body)

    def log_message(self, *args):
        pass


@unittest.skipUnless(VYRE and VYRECTL, "VYRE_BIN and VYRECTL_BIN name the built programs")
class DesktopWindow(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.harness = DesktopHarness(VYRE)
        cls.opened_log = os.path.join(cls.harness.root, "opened.txt")
        cls.harness.set_recording_browser(cls.opened_log)
        written = cls.harness.run(VYRECTL, "set_mode", json.dumps({"mode": "remote", "url": REMOTE["api_url"], "sshHost": "box"}))
        assert written.returncode == 0, written.stderr
        try:
            cls.session = cls.harness.start()
            # A signed-out user who opens the program lands on the sign-in page.
            wait_until(lambda: cls.session.script(f"return {PAGE_TITLE}") == "Welcome back", what="the sign-in page")
        except Exception:
            cls.harness.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.harness.stop()

    def page_title(self):
        return self.session.script(f"return {PAGE_TITLE}")

    def bridge(self, command, args=None):
        return self.session.async_script(BRIDGE_CALL, command, args or {})

    def mode_file(self):
        with open(os.path.join(self.harness.home, ".config", "quenlorvyre", "mode.json")) as file:
            return json.load(file)

    def test_interface_starts_signed_out_and_reads_the_mode_through_the_bridge(self):
        self.assertEqual(self.session.url(), "vyre-app://ui/login")
        self.assertEqual(self.session.script("return document.title"), "Quenlor Vyre")
        reply = self.bridge("get_mode")
        self.assertTrue(reply["ok"], reply)
        self.assertEqual(reply["json"], json.dumps(REMOTE, separators=(",", ":")), "keys in record order")

    def test_bridge_refusals_carry_their_text(self):
        unknown = self.bridge("launch_rockets")
        self.assertEqual(unknown, {"type": "vyre-bridge-reply", "id": unknown["id"], "ok": False,
                                   "error": "unknown command `launch_rockets`"})
        missing = self.bridge("set_mode", {"url": "http://x:8420"})
        self.assertFalse(missing["ok"])
        self.assertIn("`mode`", missing["error"])
        self.assertEqual(self.mode_file(), REMOTE)

    def test_deep_route_loads_the_signed_in_interface_and_survives_a_reload(self):
        self.session.script(SIGN_IN)
        try:
            self.session.navigate("vyre-app://ui/settings/debug")
            wait_until(lambda: self.page_title() == "Debug & Logs", what="the debug settings page")
            self.session.script("location.reload()")
            wait_until(lambda: self.session.script(
                f"return document.readyState === 'complete' && ({PAGE_TITLE}) === 'Debug & Logs'"),
                what="the reloaded debug settings page")
            self.assertEqual(self.session.url(), "vyre-app://ui/settings/debug")
            self.session.navigate("vyre-app://ui/nope")
            wait_until(lambda: self.session.script("return document.title") == "404: This page could not be found.",
                       what="the 404 page")
        finally:
            self.session.script("localStorage.removeItem('vyre-auth')")
            self.session.navigate("vyre-app://ui/")
            wait_until(lambda: self.page_title() == "Welcome back", what="the sign-in page again")

    def test_window_geometry(self):
        window = self.harness.window()
        geometry = self.harness.run("xdotool", "getwindowgeometry", window).stdout
        self.assertIn("Geometry: 1400x900", geometry)
        # The page itself can shrink to 900 by 600; the menu bar above it adds to the window's height.
        _, menu_bar = self.harness.view_origin()
        self.assertGreater(menu_bar, 0)
        hints = self.harness.run("xprop", "-id", window, "WM_NORMAL_HINTS").stdout
        self.assertRegex(hints, rf"minimum size: 900 by {600 + menu_bar}\n")

    def test_window_carries_the_program_icon(self):
        icon = self.harness.run("xprop", "-id", self.harness.window(), "_NET_WM_ICON").stdout
        self.assertIn("Icon (32 x 32)", icon)

    def test_blank_target_link_opens_in_the_default_browser_and_the_window_stays(self):
        before = self.session.url()
        self.session.script(EXTERNAL_LINK)
        self.harness.click("//a[.='example.org']")
        opened = wait_until(lambda: os.path.exists(self.opened_log) and read_text(self.opened_log),
                            what="the default browser to be asked")
        self.assertEqual(opened, "https://example.org/\n")
        self.assertEqual(self.session.url(), before)
        self.assertEqual(self.session.script("return window.vyreDesktopShell"), True)

    def test_top_level_page_never_leaves_the_interface(self):
        self.session.script("location.href = 'http://127.0.0.1:9/elsewhere'")
        self.assertEqual(self.session.async_script("setTimeout(() => arguments[0](location.protocol), 1000)"), "vyre-app:")
        self.assertTrue(self.bridge("get_mode")["ok"], "the bridge still answers the interface")

    def pick_folder_answering(self, *keys):
        """Asks for the folder picker through the bridge and answers the dialog with real key presses."""
        answer = {}
        caller = threading.Thread(target=lambda: answer.update(reply=self.bridge("pick_folder")))
        caller.start()
        # Keys are only taken once the dialog is mapped; an unmapped window may already carry its title.
        self.harness.type_into(self.harness.visible_window("Choose a folder"), *keys)
        caller.join(timeout=30)
        return answer["reply"]

    def test_folder_picker_gives_the_chosen_folder_or_null_when_cancelled(self):
        cancelled = self.pick_folder_answering("Escape")
        self.assertEqual(cancelled, {"type": "vyre-bridge-reply", "id": cancelled["id"], "ok": True, "json": "null"})
        chosen_dir = os.path.join(self.harness.root, "project folder")
        os.makedirs(chosen_dir, exist_ok=True)
        chosen = self.pick_folder_answering("ctrl+l", "type:" + chosen_dir + "/", "Return")
        self.assertTrue(chosen["ok"], chosen)
        self.assertEqual(json.loads(chosen["json"]), chosen_dir)

    def test_the_content_security_policy_holds_in_the_window(self):
        outcome = self.session.async_script(POLICY_ATTACK)
        self.assertEqual(outcome["ran"], [])
        self.assertTrue(outcome["evalRefused"])
        # Each attack is reported, once for the page's own policy and once for the header's.
        self.assertEqual(set(outcome["reported"]), {"script-src", "script-src-attr", "script-src-elem"})
        self.assertIn("frame-ancestors 'none'", outcome["header"] or "")
        self.assertIn("script-src 'self';", outcome["header"])

    def test_frames_of_other_origins_cannot_reach_the_bridge(self):
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), HostileFramePage)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            report = self.session.async_script("""
                const [url, done] = arguments;
                window.addEventListener('message', (e) => { if (e.data && e.data.type === 'frame-report') done(e.data.title); });
                const frame = document.createElement('iframe');
                frame.src = url;
                document.body.append(frame);
            """, f"http://127.0.0.1:{server.server_address[1]}/")
            self.assertEqual(report, "handler-hidden")
            self.assertTrue(self.bridge("get_mode")["ok"])  # answered after the frame's request would have been
            self.assertEqual(self.mode_file(), REMOTE)
        finally:
            server.shutdown()
            server.server_close()


@unittest.skipUnless(VYRE, "VYRE_BIN names the built program")
class StartWithoutDisplay(unittest.TestCase):
    def test_reports_why_it_cannot_run(self):
        env = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
        ran = subprocess.run([VYRE], env=env, capture_output=True, text=True, timeout=30)
        self.assertNotEqual(ran.returncode, 0)
        self.assertTrue(ran.stderr.startswith("error while running Vyre: "), ran.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)

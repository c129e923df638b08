"""A new user's first run in the real window: sign-in through the system browser, the setup wizard installing
the background service, and the command centre. The sign-in website, the download server and (once
installed) the API service are the development stand-ins, on the loopback addresses built into the program;
the default browser is a script playing the user, and the vyre:// callback comes back through the desktop
entry the way a desktop delivers it: a second launch of the program."""

import glob
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(__file__))
from webdriver import DesktopHarness, desktop_entry, wait_until  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
VYRE = os.environ.get("VYRE_BIN", "")
SIGNIN_BASE = os.environ.get("VYRE_TEST_SIGNIN_BASE", "")
DOWNLOAD_BASE = os.environ.get("VYRE_TEST_DOWNLOAD_BASE", "")
API_PORT = int(os.environ.get("VYRE_TEST_API_PORT", "8420"))
SCREENSHOTS = os.environ.get("VYRE_E2E_SCREENSHOTS", "")

AUTH_STATE = "return JSON.parse(localStorage.getItem('vyre-auth') || '{}').state || {}"


def loopback_port(base):
    parts = urllib.parse.urlsplit(base)
    if parts.hostname not in ("127.0.0.1", "localhost") or not parts.port:
        raise unittest.SkipTest(f"{base} is not a loopback stand-in address")
    return parts.port


def port_taken(port):
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", port)) == 0


def read_json(path):
    with open(path) as file:
        return json.load(file)


def button(text):
    return f"//button[contains(normalize-space(.), {json.dumps(text)})]"


def text_shown(text):
    return f"//*[contains(normalize-space(text()), {json.dumps(text)})]"


class StandIns:
    """The sign-in website and the download server (with a freshly built release) on their built-in ports."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="vyre-first-run-")
        self.processes = []
        ports = [loopback_port(SIGNIN_BASE), loopback_port(DOWNLOAD_BASE), API_PORT]
        taken = [port for port in ports if port_taken(port)]
        if taken:
            raise AssertionError(f"loopback ports {taken} are in use; stop whatever holds them (a running demo?)")
        releases = os.path.join(self.root, "releases")
        subprocess.run([os.path.join(SOURCE, "devservices/build-release"), "--out", releases, "--version", "0.1.0",
                        "--app-version", "0.9.0"], check=True, capture_output=True, timeout=300)
        self._start(["devservices/serve-downloads", "--root", releases, "--port", str(ports[1])], "downloads")
        self._start(["devservices/serve-signin", "--state", os.path.join(self.root, "signin"), "--port",
                     str(ports[0])], "signin")
        for port in ports[:2]:
            wait_until(lambda port=port: port_taken(port), what=f"a stand-in on port {port}")

    def _start(self, command, name):
        command[0] = os.path.join(SOURCE, command[0])
        with open(os.path.join(self.root, f"{name}.log"), "w") as log:
            self.processes.append(subprocess.Popen(command, stdout=log, stderr=log, start_new_session=True))

    def stop(self):
        for process in self.processes:
            os.killpg(process.pid, signal.SIGTERM)
            process.wait(timeout=10)
        shutil.rmtree(self.root, ignore_errors=True)


stand_ins = None


def setUpModule():
    global stand_ins
    if not (VYRE and SIGNIN_BASE and DOWNLOAD_BASE):
        raise unittest.SkipTest("VYRE_BIN, VYRE_TEST_SIGNIN_BASE and VYRE_TEST_DOWNLOAD_BASE name the program "
                                "and the stand-in addresses built into it")
    stand_ins = StandIns()


def tearDownModule():
    if stand_ins:
        stand_ins.stop()


class FirstRunCase(unittest.TestCase):
    """A fresh home with the program as the vyre:// handler and the user-playing browser as the web handler."""

    def setUp(self):
        self.harness = DesktopHarness(VYRE)
        self.addCleanup(self.harness.stop)
        self.addCleanup(self._stop_installed_services)
        env = self.harness.env
        # The service manager on this machine is the systemctl stand-in: CI has no systemd user instance.
        env["PATH"] = os.path.join(SOURCE, "tests/fixtures/service-manager") + os.pathsep + env["PATH"]
        self.browser_dir = os.path.join(self.harness.root, "browser")
        os.makedirs(self.browser_dir)
        browser = f"{sys.executable} {os.path.join(HERE, 'sign_in_browser.py')} {self.browser_dir} %u"
        self.harness.set_default_handler("sign-in-browser.desktop", desktop_entry("Browser", browser, ["http", "https"]),
                                         ["http", "https"])
        with open(os.path.join(SOURCE, "packaging/com.quenlorvyre.vyre.desktop.in")) as template:
            entry = template.read().replace("@VYRE_BINARY@", VYRE)
        self.harness.set_default_handler("com.quenlorvyre.vyre.desktop", entry, ["vyre"])

    def _stop_installed_services(self):
        for pid_file in glob.glob(os.path.join(self.harness.home, ".systemctl-standin", "*.pid")):
            try:
                with open(pid_file) as file:
                    os.killpg(int(file.read()), signal.SIGTERM)
            except (ProcessLookupError, ValueError):
                pass
        wait_until(lambda: not port_taken(API_PORT), timeout=15, what="the installed service to stop")

    def choose_in_browser(self, **choices):
        with open(os.path.join(self.browser_dir, "choices.json"), "w") as file:
            json.dump(choices, file)

    def browser_log(self):
        path = os.path.join(self.browser_dir, "browser.log")
        if not os.path.exists(path):
            return ""
        with open(path) as file:
            return file.read()

    def route(self):
        return urllib.parse.urlsplit(self.session.url()).path

    def wait_for_text(self, text, timeout=20.0):
        wait_until(lambda: self.session.find(text_shown(text)), timeout=timeout, what=f'"{text}" on the page')

    def snapshot(self, name):
        if SCREENSHOTS:
            os.makedirs(SCREENSHOTS, exist_ok=True)
            self.harness.picture(os.path.join(SCREENSHOTS, f"{name}.png"))

    def start_signed_out(self):
        self.session = self.harness.start()
        wait_until(lambda: self.route() == "/login", what="the sign-in page")
        self.wait_for_text("Welcome back")

    def sign_in_through_the_browser(self):
        self.harness.click(button("Sign in with browser"))
        self.wait_for_text("Waiting for browser...")
        wait_until(lambda: "gio open" in self.browser_log(), timeout=30,
                   what=f"the browser to hand back the callback (log: {self.browser_log()!r})")


class FirstRun(FirstRunCase):
    def test_sign_in_then_setup_installs_the_service_and_opens_the_command_centre(self):
        self.start_signed_out()
        self.snapshot("first-run-1-sign-in")

        self.sign_in_through_the_browser()
        wait_until(lambda: self.route() == "/setup", what="the setup wizard after signing in")
        auth = self.session.script(AUTH_STATE)
        self.assertTrue(auth["clerkUserId"].startswith("user_"), auth)
        self.assertEqual(auth["userName"], "Ada Lovelace")
        self.assertNotIn("clerkToken", auth, "the token is not kept across runs")
        self.assertIn(f"open {SIGNIN_BASE}/auth/sign-in?desktop=1", self.browser_log())
        self.wait_for_text("Welcome to Quenlor Vyre")
        self.snapshot("first-run-2-welcome")

        self.harness.click(button("Get Started"))
        self.wait_for_text("Install & Start Service")
        self.assertIn("not running on this machine", self.session.script("return document.body.innerText"))
        self.snapshot("first-run-3-no-service")

        self.harness.click(button("Install & Start Service"))
        self.wait_for_text("Service is running", timeout=180)
        self.assertTrue(port_taken(API_PORT), "the installed service listens")
        self.snapshot("first-run-4-service-running")

        self.harness.click(button("Continue"))
        self.wait_for_text("You're all set!")
        identity_path = os.path.join(self.harness.home, ".config", "quenlorvyre", "identity.json")
        slug = wait_until(lambda: os.path.exists(identity_path) and read_json(identity_path)["slug"],
                          what="the installation identity")
        self.wait_for_text(slug)
        self.snapshot("first-run-5-all-set")

        self.harness.click(button("Open Quenlor Vyre"))
        wait_until(lambda: self.route() == "/command", what="the command centre")
        auth = self.session.script(AUTH_STATE)
        self.assertEqual((auth["setupComplete"], auth["slug"]), (True, slug))
        self.snapshot("first-run-6-command-centre")


class ExpiredSignInLink(FirstRunCase):
    def test_an_expired_token_is_refused_and_nothing_is_stored(self):
        self.choose_in_browser(fault="expired")
        self.start_signed_out()
        self.sign_in_through_the_browser()
        self.wait_for_text("That sign-in link was invalid. Please try again.")
        self.snapshot("first-run-expired-link")
        self.assertEqual(self.route(), "/login")
        auth = self.session.script(AUTH_STATE)
        self.assertEqual((auth.get("clerkUserId", ""), auth.get("userName", "")), ("", ""))
        self.assertTrue(self.session.find(button("Sign in with browser")), "the user can start again")


if __name__ == "__main__":
    unittest.main(verbosity=2)

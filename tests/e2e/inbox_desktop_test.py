"""The debug screen and desktop notifications in the real window. The download server is the development
stand-in on the address built into the program; "Sync Code & Restart Service" installs the API service from it
under the systemctl stand-in, and that service then feeds the inbox. A small notification service on the private
session bus plays the desktop's part: it records what the program sends and reports a click back."""

import glob
import html
import json
import os
import queue
import signal
import subprocess
import threading
import unittest
import urllib.request

# The stand-ins of the first-run test serve this module too, started and stopped with it.
from first_run_test import (API_PORT, SCREENSHOTS, SOURCE, VYRE, button, port_taken, setUpModule,  # noqa: F401
                            tearDownModule, text_shown)
from webdriver import DesktopHarness, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
# The listener uses GLib's own D-Bus code through Debian's python3-gi.
DEBIAN_PYTHON = "/usr/bin/python3"
SIGNED_IN = {"clerkUserId": "user_2e2eDesktopInbox", "userName": "Ada Lovelace", "setupComplete": True}


class NotificationListener:
    def __init__(self, env):
        self.process = subprocess.Popen([DEBIAN_PYTHON, os.path.join(HERE, "notification_listener.py")], env=env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        first = self.lines.get(timeout=20)
        if not first.get("ready"):
            raise AssertionError(f"the notification listener did not start: {first}")

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(json.loads(line))

    def next_notification(self, timeout):
        return self.lines.get(timeout=timeout)

    def click(self, notification_id):
        self.process.stdin.write(f"click {notification_id}\n")
        self.process.stdin.flush()

    def stop(self):
        self.process.stdin.close()
        self.process.wait(timeout=10)
        self.process.stdout.close()


def post(path, body):
    request = urllib.request.Request(f"http://127.0.0.1:{API_PORT}{path}", data=json.dumps(body).encode(),
                                     method="POST", headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=10) as answer:
        return json.loads(answer.read())


class DebugAndDesktopNotifications(unittest.TestCase):
    def setUp(self):
        self.harness = DesktopHarness(VYRE)
        self.addCleanup(self.harness.stop)
        self.addCleanup(self._stop_installed_services)
        env = self.harness.env
        env["PATH"] = os.path.join(SOURCE, "tests/fixtures/service-manager") + os.pathsep + env["PATH"]
        self.session = self.harness.start()
        self.listener = NotificationListener(env)
        self.addCleanup(self.listener.stop)

    def _stop_installed_services(self):
        for pid_file in glob.glob(os.path.join(self.harness.home, ".systemctl-standin", "*.pid")):
            try:
                with open(pid_file) as file:
                    os.killpg(int(file.read()), signal.SIGTERM)
            except (ProcessLookupError, ValueError):
                pass
        wait_until(lambda: not port_taken(API_PORT), timeout=15, what="the installed service to stop")

    def route(self):
        return self.session.script("return window.location.pathname")

    def wait_for_text(self, text, timeout=20.0):
        wait_until(lambda: self.session.find(text_shown(text)), timeout=timeout, what=f'"{text}" on the page')

    def snapshot(self, name):
        if SCREENSHOTS:
            os.makedirs(SCREENSHOTS, exist_ok=True)
            self.harness.picture(os.path.join(SCREENSHOTS, f"{name}.png"))

    def focus_elsewhere(self):
        """Gives the X input focus to another program's window, as a user switching away would."""
        other = subprocess.Popen(["xmessage", "-name", "elsewhere", "elsewhere"], env=self.harness.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(other.wait, timeout=10)
        self.addCleanup(other.terminate)
        window = self.harness.visible_window("elsewhere")
        self.harness.run("xdotool", "windowfocus", "--sync", window)
        wait_until(lambda: not self.session.script("return document.hasFocus()"), what="the window to lose focus")

    def test_redeploy_installs_the_service_then_a_new_item_raises_one_desktop_notification(self):
        self.session.script("localStorage.setItem('vyre-auth', JSON.stringify({ state: arguments[0], version: 0 }))",
                            SIGNED_IN)
        self.session.navigate("vyre-app://ui/settings/debug")
        self.wait_for_text("Sync + restart on this machine")
        self.wait_for_text("journalctl --user -u")
        # The update banner pushes the page down when the update check answers (the download stand-in always has
        # a newer version): the button is clicked once it has moved, or the click can land where it was.
        wait_until(lambda: self.session.find("//div[@role='status']//button[normalize-space(.)='Update']"),
                   what="the update banner")
        self.harness.click(button("Sync Code & Restart Service"))
        try:
            wait_until(lambda: self.session.find(button("view log")), timeout=180, what="the redeploy's result")
        except AssertionError:
            self.snapshot("debug-deploy-no-result")
            raise AssertionError(self.session.script("return document.body.innerText")) from None
        self.harness.click(button("view log"))
        self.wait_for_text("Deploy Succeeded")
        self.assertTrue(port_taken(API_PORT), "the installed service listens")
        with urllib.request.urlopen(f"http://127.0.0.1:{API_PORT}/api/health", timeout=10) as answer:
            self.assertEqual(json.loads(answer.read())["status"], "ok")
        self.snapshot("debug-deploy-succeeded")
        self.harness.click("//button[@aria-label='Close']")

        # The bell's first poll finds the items the new service starts with; after that, only new ones count.
        wait_until(lambda: self.session.find("//button[starts-with(@aria-label, 'Inbox, ') and contains(@aria-label, 'unread')]"),
                   what="the bell's first poll")
        self.focus_elsewhere()
        while not self.listener.lines.empty():
            self.listener.lines.get()
        title = "Session completed: <b>deploy-check</b>"
        post("/__standin/inbox", {"items": [{"title": title, "body": "Tests <i>pass</i> & ship",
                                             "project": "northwind", "service": "web"}]})
        notice = self.listener.next_notification(timeout=30)
        if notice["summary"] != title:
            # Items the service raised meanwhile are summed up with ours in one notification; the body is markup.
            self.assertIn(html.escape(title, quote=False), notice["body"])
        else:
            self.assertEqual(notice["body"], "Tests &lt;i&gt;pass&lt;/i&gt; &amp; ship\nnorthwind / web")
        self.assertIn("default", notice["actions"])
        self.snapshot("desktop-notification-sent")

        self.listener.click(notice["id"])
        wait_until(lambda: self.route() == "/settings/notifications", what="the notifications screen after the click")
        self.wait_for_text("Tests <i>pass</i> & ship")
        self.snapshot("notifications-after-click")


if __name__ == "__main__":
    unittest.main(verbosity=2)

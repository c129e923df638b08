"""The workspaces screen in the real window: the wizard's "Browse" answered by the GTK folder chooser with real
keys, a scan of the chosen git folder, and the wizard carried through to a workspace initialized on disk. The
interface talks to an API stand-in on a free loopback port, chosen through the connection mode; pictures of each
step go to VYRE_E2E_SCREENSHOTS when it is set."""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from webdriver import DesktopHarness, wait_until  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
VYRE = os.environ.get("VYRE_BIN", "")
VYRECTL = os.environ.get("VYRECTL_BIN", "")
SCREENSHOTS = os.environ.get("VYRE_E2E_SCREENSHOTS", "")

PAGE_TITLE = "document.querySelector('#root h1')?.textContent ?? null"

# A signed-in user whose "this machine" server entry points at the stand-in, where the wizard sends its scan.
SIGN_IN = """
const [api] = arguments;
const keep = (key, state) => localStorage.setItem(key, JSON.stringify({ state, version: 0 }));
keep('vyre-auth', { clerkUserId: 'user_desktop_ws', userName: 'Desktop Test', setupComplete: true });
keep('vyre-servers', { servers: [{ id: 'local', name: 'This machine', url: api, ssh_host: '', is_local: true, status: 'online' }] });
"""

PATH_FIELD = "document.querySelector('input[aria-label=\"Workspace path\"]')?.value ?? null"


def button(text):
    return f"//button[normalize-space(.)={json.dumps(text)}]"


def shown(text):
    """A script that tells whether the page shows `text`, even across the text nodes of one element."""
    return f"return document.body.textContent.includes({json.dumps(text)})"


class ApiStandin:
    """The API stand-in on a free loopback port with a private home, stopped with its tmux server."""

    def __init__(self, root):
        env = dict(os.environ, PYTHONPATH=os.path.join(SOURCE, "api", "src"), VYRE_HOME=os.path.join(root, "api-home"),
                   VYRE_STANDIN_ORCHESTRATOR="off", VYRE_STANDIN_START_AGENTS="off")
        self.process = subprocess.Popen([sys.executable, "-m", "vyre_api", "--port", "0"], env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                        start_new_session=True)
        first_line = self.process.stdout.readline()
        self.url = first_line.split("listening on ", 1)[1].split()[0] if "listening on " in first_line else ""
        if not self.url:
            self.stop()
            raise AssertionError(f"the API stand-in did not start: {first_line!r}")

    def stop(self):
        os.killpg(self.process.pid, signal.SIGTERM)
        self.process.wait(timeout=20)
        self.process.stdout.close()


def make_shop(root):
    """A git repository with an SSH remote and two projects."""
    shop = os.path.join(root, "shop")
    for project, name, text in (("api", "main.py", "def run():\n    return 1\n"),
                                ("web", "package.json", '{"scripts": {"dev": "vite"}}\n')):
        os.makedirs(os.path.join(shop, project))
        with open(os.path.join(shop, project, name), "w") as file:
            file.write(text)
    subprocess.run(["git", "init", "-q", "-b", "main", shop], check=True)
    subprocess.run(["git", "-C", shop, "remote", "add", "origin", "git@git.example.com:team/app.git"], check=True)
    return shop


@unittest.skipUnless(VYRE and VYRECTL, "VYRE_BIN and VYRECTL_BIN name the built programs")
class WorkspacesWindow(unittest.TestCase):
    def setUp(self):
        self.folders = tempfile.mkdtemp(prefix="vyre-ws-window-")
        self.addCleanup(shutil.rmtree, self.folders, ignore_errors=True)
        self.api = ApiStandin(self.folders)
        self.addCleanup(self.api.stop)
        self.harness = DesktopHarness(VYRE)
        self.addCleanup(self.harness.stop)
        mode = {"mode": "remote", "url": self.api.url}
        written = self.harness.run(VYRECTL, "set_mode", json.dumps(mode))
        self.assertEqual(written.returncode, 0, written.stderr)
        self.session = self.harness.start()
        wait_until(lambda: self.session.script(f"return {PAGE_TITLE}") == "Welcome back", what="the sign-in page")
        self.session.script(SIGN_IN, self.api.url)
        self.session.navigate("vyre-app://ui/workspaces")
        wait_until(lambda: self.session.script(f"return {PAGE_TITLE}") == "Workspaces", what="the workspaces screen")

    def picture(self, name):
        if SCREENSHOTS:
            os.makedirs(SCREENSHOTS, exist_ok=True)
            self.harness.picture(os.path.join(SCREENSHOTS, f"workspaces-{name}.png"))

    def wait_for_text(self, text, timeout=20.0):
        wait_until(lambda: self.session.script(shown(text)), timeout=timeout, what=f"the text {text!r}")

    def browse_choosing(self, folder):
        """Presses "Browse" and answers the GTK folder chooser with real keys: the location field, the path, Enter."""
        self.harness.click(button("Browse"))
        dialog = self.harness.visible_window("Choose a folder")
        self.harness.type_into(dialog, "ctrl+l", "type:" + folder + "/")
        if SCREENSHOTS:
            self.harness.run("import", "-window", "root", os.path.join(SCREENSHOTS, "workspaces-folder-chooser.png"))
        self.harness.type_into(dialog, "Return")

    def test_wizard_takes_the_folder_from_the_chooser_and_initializes_it(self):
        shop = make_shop(self.folders)
        self.wait_for_text("northwind")
        self.harness.click("//section[@aria-label='northwind']//button[@aria-expanded]")
        self.wait_for_text("Current objectives and milestones")
        self.picture("list")

        self.harness.click(button("Add workspace"))
        self.wait_for_text("Add a workspace")
        self.browse_choosing(shop)
        wait_until(lambda: self.session.script(f"return {PATH_FIELD}") == shop, what="the chosen folder in the path field")
        self.harness.click(button("Scan"))
        self.wait_for_text("Projects detected (2)")
        self.wait_for_text("git@git.example.com:team/app.git")
        self.picture("wizard-folder")

        self.harness.click(button("Continue"))
        self.harness.click(button("Generate with AI"))
        self.wait_for_text("Generated with ")
        self.picture("wizard-goal")
        self.harness.click(button("Continue"))
        self.harness.click("//button[@role='radio'][contains(., 'Push to deploy')]")
        self.wait_for_text("Push to team/app — CI/CD handles the rest")
        self.picture("wizard-deploy")
        self.harness.click(button("Continue"))
        self.wait_for_text("Environment Variables")
        self.picture("wizard-envs")
        self.harness.click(button("Initialize"))
        self.wait_for_text("Workspace initialized", timeout=60)
        self.picture("wizard-done")

        config = os.path.join(shop, "quenlor-config")
        with open(os.path.join(config, ".quenlor.toml")) as toml:
            self.assertIn('target = "push"', toml.read())
        self.assertTrue(os.path.isfile(os.path.join(config, "GOAL.md")))


if __name__ == "__main__":
    unittest.main()

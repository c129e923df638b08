"""The real window as a screen reader sees it: the accessibility bus (at-spi2-core) on the test's session bus,
the program started with its accessibility on, and the accessible tree read from outside the program with the
AT-SPI bindings, the way Orca reads it."""

import importlib.util
import json
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from webdriver import DesktopHarness, wait_until  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
VYRE = os.environ.get("VYRE_BIN", "")
SCREENSHOTS = os.environ.get("VYRE_E2E_SCREENSHOTS", "")
# Debian's AT-SPI bindings belong to its own Python, which the test's interpreter need not be.
READER_PYTHON = sys.executable if importlib.util.find_spec("pyatspi") else "/usr/bin/python3"

PAGE_TITLE = "return document.querySelector('#root h1')?.textContent ?? null"
SIGN_IN = """
const keep = (key, state) => localStorage.setItem(key, JSON.stringify({ state, version: 0 }));
keep('vyre-auth', { clerkUserId: 'user_desktop_a11y', userName: 'Desktop Test', setupComplete: true });
"""
RAIL = ["Command", "Workspaces", "Orchestrator", "Locations", "Activity", "Settings"]


@unittest.skipUnless(VYRE, "VYRE_BIN names the built program")
class AccessibleTree(unittest.TestCase):
    def setUp(self):
        self.harness = DesktopHarness(VYRE)
        self.addCleanup(self.harness.stop)
        # The harness switches accessibility off for the other tests; a screen reader needs it on.
        for switch in ("GTK_A11Y", "NO_AT_BRIDGE"):
            self.harness.env.pop(switch, None)
        self.session = self.harness.start()
        wait_until(lambda: self.session.script(PAGE_TITLE) == "Welcome back", what="the sign-in page")

    def read_tree(self):
        reader = subprocess.run([READER_PYTHON, os.path.join(HERE, "accessible_tree.py")], env=self.harness.env,
                                capture_output=True, text=True, timeout=60)
        if reader.returncode != 0:
            return []
        return [json.loads(line) for line in reader.stdout.splitlines()]

    def wait_for_nodes(self, wanted, what):
        """Reads the tree until every (role, name) of `wanted` is in it; the page's tree is built as it is asked."""
        found = {}

        def all_there():
            found["tree"] = self.read_tree()
            present = {(node["role"], node["name"]) for node in found["tree"]}
            return all(node in present for node in wanted)

        try:
            wait_until(all_there, timeout=30, interval=0.5, what=what)
        except AssertionError:
            shown = "\n".join(f"{'  ' * node['depth']}{node['role']}: {node['name']}" for node in found["tree"])
            raise AssertionError(f"{what}; the tree read:\n{shown}") from None
        return found["tree"]

    def picture(self, name):
        if SCREENSHOTS:
            os.makedirs(SCREENSHOTS, exist_ok=True)
            self.harness.picture(os.path.join(SCREENSHOTS, f"{name}.png"))

    def test_sign_in_button_and_rail_entries_are_named_for_a_screen_reader(self):
        tree = self.wait_for_nodes([("push button", "Sign in with browser"), ("heading", "Welcome back")],
                                   "the sign-in button in the accessible tree")
        self.assertEqual(tree[0], {"depth": 0, "role": "application", "name": "vyre"})
        self.assertIn(("frame", "Quenlor Vyre"), {(node["role"], node["name"]) for node in tree})
        self.picture("accessible-sign-in")

        self.session.script(SIGN_IN)
        self.session.navigate("vyre-app://ui/command")
        self.wait_for_nodes([("link", entry) for entry in RAIL] + [("push button", "Light mode")],
                            "the rail's entries in the accessible tree")
        self.picture("accessible-command-centre")


if __name__ == "__main__":
    unittest.main(verbosity=2)

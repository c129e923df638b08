"""The locations screen in the real window: the OpenRouter key kept in a real Secret Service (gnome-keyring on the
test's private bus) across a restart of the program and never in the clear under the home, the same without any
keyring, a fleet update that installs the service from the download stand-in on this machine and on a server
reached through a loopback sshd, and a server reached only through SSH whose live session's terminal the command
centre shows through the program's tunnel."""

import glob
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest
import urllib.parse
import urllib.request

sys.path.insert(0, os.path.dirname(__file__))
from loopback_sshd import HOST_ALIAS, LoopbackSshd  # noqa: E402
from first_run_test import port_taken  # noqa: E402
from webdriver import DesktopHarness, free_port, wait_until  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
VYRE = os.environ.get("VYRE_BIN", "")
VYRECTL = os.environ.get("VYRECTL_BIN", "")
DOWNLOAD_BASE = os.environ.get("VYRE_TEST_DOWNLOAD_BASE", "")
API_PORT = int(os.environ.get("VYRE_TEST_API_PORT", "8420"))
SCREENSHOTS = os.environ.get("VYRE_E2E_SCREENSHOTS", "")
NO_ACTIVATION_BUS = os.path.join(SOURCE, "tests/fixtures/secret-service/session-bus.conf")
SERVICE_MANAGER_STANDIN = os.path.join(SOURCE, "tests/fixtures/service-manager")
KEY = "sk-or-v1-desktop-3f9a2c71e5b04d68"
SIGNED_IN = {"clerkUserId": "user_2e2eDesktopLoc", "userName": "Grace Hopper", "setupComplete": True}


def button(text):
    return f"//button[normalize-space(.)={json.dumps(text)}]"


def tab(text):
    return f"//button[@role='tab' and normalize-space(.)={json.dumps(text)}]"


KEY_FIELD = "//input[@aria-label='OpenRouter API key']"


def unlock_keyring(env):
    """Starts gnome-keyring on the test's bus with a fresh login keyring, unlocked."""
    subprocess.run(["gnome-keyring-daemon", "--unlock", "--components=secrets"], input="test-keyring-password",
                   env=env, capture_output=True, text=True, check=True, timeout=30)
    wait_until(lambda: "true" in subprocess.run(
        ["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus",
         "--method", "org.freedesktop.DBus.NameHasOwner", "org.freedesktop.secrets"],
        env=env, capture_output=True, text=True).stdout, what="gnome-keyring on the bus")


def files_holding(folder, text):
    needle = text.encode()
    holding = []
    for path in glob.glob(os.path.join(folder, "**"), recursive=True):
        if os.path.isfile(path) and not os.path.islink(path):
            with open(path, "rb") as file:
                if needle in file.read():
                    holding.append(path)
    return holding


class LocationsCase(unittest.TestCase):
    def setUp(self):
        if not VYRE:
            raise unittest.SkipTest("VYRE_BIN names the program")
        self.harness = DesktopHarness(VYRE)
        self.addCleanup(self.harness.stop)

    def start(self, **bus):
        self.session = self.harness.start(bus_config=NO_ACTIVATION_BUS, **bus)
        self.sign_in()

    def sign_in(self):
        wait_until(lambda: urllib.parse.urlsplit(self.session.url()).path != "/", what="the first screen")
        self.session.script("localStorage.setItem('vyre-auth', JSON.stringify({state: arguments[0], version: 0}))",
                            SIGNED_IN)

    def open_tab(self, name):
        origin = "{0.scheme}://{0.netloc}".format(urllib.parse.urlsplit(self.session.url()))
        self.session.navigate(origin + "/locations")
        wait_until(lambda: self.session.find(tab(name)), what="the locations screen")
        self.harness.click(tab(name))

    def field_value(self, xpath):
        return self.session.script("return document.evaluate(arguments[0], document, null, "
                                   "XPathResult.FIRST_ORDERED_NODE_TYPE, null).singleNodeValue?.value", xpath)

    def type_into(self, xpath, text):
        self.harness.click(xpath)
        typed = self.harness.run("xdotool", "type", "--delay", "15", text)
        self.assertEqual(typed.returncode, 0, typed.stderr)
        # The window takes the keys in its own time; nothing else may be clicked before they have all arrived.
        wait_until(lambda: self.field_value(xpath) == text, what=f"{text!r} in the field")

    def page_text(self):
        return self.session.script("return document.body.innerText")

    def wait_for_text(self, text, timeout=20.0):
        wait_until(lambda: text in self.page_text(), timeout=timeout, what=f'"{text}" on the page')

    def snapshot(self, name):
        if SCREENSHOTS:
            os.makedirs(SCREENSHOTS, exist_ok=True)
            self.harness.picture(os.path.join(SCREENSHOTS, f"{name}.png"))

    def vyrectl(self, *command):
        answer = subprocess.run([VYRECTL, *command], env=self.harness.env, capture_output=True, text=True, timeout=60)
        self.assertEqual(answer.returncode, 0, answer.stderr)
        return json.loads(answer.stdout)

    def save_key(self):
        self.open_tab("OpenRouter")
        self.type_into(KEY_FIELD, KEY)
        self.harness.click(button("Save"))


class KeyInTheKeyring(LocationsCase):
    def test_a_saved_key_comes_back_after_a_restart_and_no_file_holds_it_in_the_clear(self):
        self.start(on_bus=unlock_keyring)
        self.save_key()
        self.wait_for_text("configured")
        wait_until(lambda: self.vyrectl("load_openrouter_key") == KEY, what="the key in the keyring")
        self.snapshot("locations-key-saved")

        # An automation session keeps no local storage from the last run, so only the keyring can bring the key back.
        self.session = self.harness.restart_program()
        self.sign_in()
        self.open_tab("OpenRouter")
        wait_until(lambda: self.field_value(KEY_FIELD) == KEY, what="the stored key in the field after the restart")
        self.assertIn("configured", self.page_text())
        self.assertNotIn("No system keyring", self.page_text())
        self.snapshot("locations-key-after-restart")

        self.session.close()  # WebKit writes local storage when the program ends
        self.assertEqual(files_holding(self.harness.root, KEY), [])


class NoKeyring(LocationsCase):
    def test_without_a_secret_service_the_key_lives_for_the_page_and_the_tab_says_so(self):
        self.start()
        self.save_key()
        self.wait_for_text("No system keyring is available")
        self.assertEqual(self.page_text().count("No system keyring is available"), 1)
        self.assertIn("configured", self.page_text())
        self.snapshot("locations-no-keyring")
        self.session.close()
        self.assertEqual(files_holding(self.harness.root, KEY), [])


class FleetUpdate(LocationsCase):
    """This machine and one server, both without the service at first; the run installs it on both."""

    def setUp(self):
        super().setUp()
        parts = urllib.parse.urlsplit(DOWNLOAD_BASE)
        if not (VYRECTL and parts.hostname == "127.0.0.1" and parts.port):
            raise unittest.SkipTest("VYRECTL_BIN and a loopback VYRE_TEST_DOWNLOAD_BASE are needed")
        taken = [port for port in (parts.port, API_PORT) if port_taken(port)]
        if taken:
            raise AssertionError(f"loopback ports {taken} are in use; stop whatever holds them")
        self.downloads = tempfile.mkdtemp(prefix="vyre-e2e-downloads-")
        self.addCleanup(shutil.rmtree, self.downloads, True)
        subprocess.run([os.path.join(SOURCE, "devservices/build-release"), "--out", self.downloads, "--version", "0.1.0",
                        "--app-version", "0.9.0"], check=True, capture_output=True, timeout=300)
        server = subprocess.Popen([os.path.join(SOURCE, "devservices/serve-downloads"), "--root", self.downloads,
                                   "--port", str(parts.port)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  start_new_session=True)
        self.addCleanup(lambda: (os.killpg(server.pid, signal.SIGTERM), server.wait(timeout=10)))
        wait_until(lambda: port_taken(parts.port), what="the download stand-in")

        self.sshd = LoopbackSshd()
        self.addCleanup(self.sshd.stop)
        self.sshd.start()
        shutil.copy(os.path.join(SERVICE_MANAGER_STANDIN, "systemctl"), self.sshd.remote_bin)
        with open(os.path.join(self.sshd.remote_home, ".profile"), "w") as profile:
            profile.write("export VYRE_STANDIN_START_AGENTS=off VYRE_STANDIN_ORCHESTRATOR=off\n")
        # The program reaches the server through the loopback ssh wrapper; the services run under the systemctl
        # stand-in, since there is no systemd user instance here.
        env = self.harness.env
        env["PATH"] = os.pathsep.join([self.sshd.client_bin, SERVICE_MANAGER_STANDIN, env["PATH"]])
        env["VYRE_STANDIN_START_AGENTS"] = "off"
        env["VYRE_STANDIN_ORCHESTRATOR"] = "off"
        self.addCleanup(self.stop_installed_services)

    def stop_installed_services(self):
        for home in (self.harness.home, self.sshd.remote_home):
            for pid_file in glob.glob(os.path.join(home, ".systemctl-standin", "*.pid")):
                try:
                    with open(pid_file) as file:
                        os.killpg(int(file.read()), signal.SIGTERM)
                except (ProcessLookupError, ValueError):
                    pass
        wait_until(lambda: not port_taken(API_PORT), timeout=15, what="the installed services to stop")

    def test_a_forced_run_installs_this_machine_then_the_server_and_records_both(self):
        self.start()
        server = {"id": "loop0001", "name": "loop-01", "url": f"http://127.0.0.1:{API_PORT}", "ssh_host": HOST_ALIAS,
                  "is_local": False, "status": "unknown"}
        local = {"id": "local", "name": "This machine", "url": f"http://localhost:{API_PORT}", "ssh_host": "",
                 "is_local": True, "status": "unknown"}
        self.session.script("localStorage.setItem('vyre-servers', JSON.stringify({state: {servers: arguments[0]}, "
                            "version: 0}))", [local, server])
        origin = "{0.scheme}://{0.netloc}".format(urllib.parse.urlsplit(self.session.url()))
        self.session.navigate(origin + "/locations")
        # Nothing answers yet, so the locations screen cannot offer the update; the banner does, since the
        # published program is newer than this one.
        self.wait_for_text("App 0.9.0 available. API 0.1.0 available.")
        self.harness.click("//div[@role='status']//button[normalize-space(.)='Update']")
        dialog = "//div[@role='dialog']"
        self.wait_for_text("0 locations to update")
        self.harness.click(f"{dialog}//label[contains(., 'Force update all')]")
        self.wait_for_text("2 locations to update")
        self.snapshot("fleet-1-forced")
        self.harness.click(f"{dialog}//button[normalize-space(.)='Update']")
        self.wait_for_text("All targeted locations updated.", timeout=400)

        def recorded():
            rows = {row["id"]: row for row in self.vyrectl("inventory_list_locations")}
            return all(rows.get(id, {}).get("api_version") == "0.1.0" for id in ("local", "loop0001")) and rows
        rows = wait_until(recorded, timeout=30, what="both locations in the inventory with their versions")
        for id in ("local", "loop0001"):
            self.assertEqual((rows[id]["update_status"], rows[id]["health"]), ("done", "online"), rows[id])
            self.assertTrue(rows[id]["last_updated"], rows[id])
        for home in (self.harness.home, self.sshd.remote_home):
            self.assertTrue(glob.glob(os.path.join(home, ".systemctl-standin", "*.pid")),
                            f"the service was registered under {home}")
        self.harness.click(f"{dialog}//div[@data-testid='fleet-row-loop0001']//button[normalize-space(.)='Log']")
        self.wait_for_text("Quenlor Vyre API running on port")
        self.snapshot("fleet-2-updated")


def ssh_masters_under(folder):
    """The process ids of ssh programs whose command line names `folder` (the program's private tunnel folder)."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as file:
                argv = file.read().split(b"\0")
        except OSError:
            continue
        if argv and os.path.basename(argv[0]) == b"ssh" and any(folder.encode() in arg for arg in argv):
            found.append(int(pid))
    return found


def fetch(url):
    with urllib.request.urlopen(url, timeout=5) as answer:
        return answer.status, answer.read().decode(errors="replace")


class ServerReachedThroughSsh(LocationsCase):
    """The server is this machine reached through the loopback sshd; its API stand-in runs live agents in tmux."""

    def setUp(self):
        super().setUp()
        self.sshd = LoopbackSshd()
        self.addCleanup(self.sshd.stop)
        self.sshd.start()
        self.harness.env["PATH"] = os.pathsep.join([self.sshd.client_bin, self.harness.env["PATH"]])
        self.api_port = free_port()
        api_home = tempfile.mkdtemp(prefix="vyre-e2e-ssh-api-")
        self.addCleanup(shutil.rmtree, api_home, True)
        api = subprocess.Popen([sys.executable, "-m", "vyre_api", "--port", str(self.api_port)],
                               env={**os.environ, "PYTHONPATH": os.path.join(SOURCE, "api/src"), "VYRE_HOME": api_home,
                                    "VYRE_API_HOST": "127.0.0.1", "VYRE_STANDIN_ORCHESTRATOR": "off"},
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.addCleanup(lambda: (os.killpg(api.pid, signal.SIGTERM), api.wait(timeout=20)))
        wait_until(lambda: port_taken(self.api_port), timeout=60, what="the server's API stand-in")

    def live_session(self):
        _, body = fetch(f"http://127.0.0.1:{self.api_port}/api/sessions/")
        live = [session for session in json.loads(body).get("active", [])
                if session.get("status") == "running" and session.get("tmux_session")]
        return live[0] if live else None

    def test_a_server_added_through_ssh_shows_its_live_sessions_terminal_through_the_tunnel(self):
        self.start()
        self.open_tab("Servers")
        self.harness.click(button("Connect server"))
        ssh_box = "//label[contains(., 'Only through SSH (recommended)')]/input"
        self.assertTrue(self.session.script("return document.evaluate(arguments[0], document, null, "
                                            "XPathResult.FIRST_ORDERED_NODE_TYPE, null).singleNodeValue.checked",
                                            ssh_box), "new servers are reached through SSH unless unticked")
        self.type_into("//input[@aria-label='Display name']", "tunnel-01")
        self.type_into("//input[@aria-label='SSH host or IP']", HOST_ALIAS)
        self.session.script("""const port = document.querySelector("input[aria-label='Port']");
            Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(port, arguments[0]);
            port.dispatchEvent(new Event('input', {bubbles: true}));""", str(self.api_port))
        self.harness.click(button("Connect"))
        row = "//div[@data-testid='server-row' and contains(., 'tunnel-01')]"
        wait_until(lambda: "Connected" in (self.session.script(
            "return document.evaluate(arguments[0], document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null)"
            ".singleNodeValue?.innerText ?? ''", row)), timeout=40, what="the new server connected through SSH")
        saved = self.session.script("return JSON.parse(localStorage.getItem('vyre-servers')).state.servers")
        self.assertEqual([(server["ssh_host"], server.get("through_ssh")) for server in saved if not server["is_local"]],
                         [(HOST_ALIAS, True)])
        self.assertNotIn("open to the network", self.page_text())
        self.snapshot("ssh-server-connected")

        # The program talks to that server from now on, through SSH.
        self.vyrectl("set_mode", json.dumps({"mode": "remote", "url": f"http://{HOST_ALIAS}:{self.api_port}",
                                             "sshHost": HOST_ALIAS, "throughSsh": True}))
        live = wait_until(self.live_session, timeout=60, what="a live agent session on the server")
        self.session.script("localStorage.setItem('vyre-ui', JSON.stringify({state: {selectedSession: arguments[0], "
                            "centerView: 'handoff'}, version: 0}))", live["session_id"])
        origin = "{0.scheme}://{0.netloc}".format(urllib.parse.urlsplit(self.session.url()))
        self.session.navigate(origin + "/command")
        frame = "//iframe[starts-with(@title, 'Web terminal on port')]"
        source = wait_until(lambda: self.session.script(
            "return document.evaluate(arguments[0], document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null)"
            ".singleNodeValue?.src", frame), timeout=60, what="the live session's web terminal")
        remote_port = int(self.session.script(
            "return document.evaluate(arguments[0], document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null)"
            ".singleNodeValue.title.split(' ').pop()", frame))
        address = urllib.parse.urlsplit(source)
        self.assertEqual(address.hostname, "127.0.0.1")
        self.assertNotEqual(address.port, remote_port, "the page loads the terminal from the tunnel's local end")
        status, page = fetch(source)
        self.assertEqual(status, 200)
        self.assertEqual(page, fetch(f"http://127.0.0.1:{remote_port}/")[1])
        self.snapshot("ssh-server-terminal")

        runtime = self.harness.env["XDG_RUNTIME_DIR"]
        self.assertEqual(len(ssh_masters_under(runtime)), 1, "one master connection to the server")
        self.harness.session.close()
        self.harness.session = None
        wait_until(lambda: not ssh_masters_under(runtime), timeout=20, what="no ssh process after the program ends")


if __name__ == "__main__":
    unittest.main(verbosity=2)

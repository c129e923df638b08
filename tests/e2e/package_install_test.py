"""The Debian package on the real system: packs the build with CPack, checks the package with lintian and the
desktop's validators, installs it with apt-get, and checks the installed program as a user meets it (its
version, the vyre:// handler, the window under Xvfb, a second launch through the desktop entry reaching the
first window), then purges it and checks that nothing of it is left. The package is purged whatever happens,
so the machine is left as it was found. Needs root; refuses to run where vyre-desktop is already installed."""

import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop_test import BRIDGE_CALL, PAGE_TITLE  # noqa: E402
from webdriver import DesktopHarness, wait_until  # noqa: E402

CPACK_CONFIG = os.environ.get("VYRE_CPACK_CONFIG", "")
SCREENSHOTS = os.environ.get("VYRE_E2E_SCREENSHOTS", "")
PACKAGE = "vyre-desktop"
ENTRY = "com.quenlorvyre.vyre.desktop"
PREFIX = "/usr"
APT_ENV = dict(os.environ, DEBIAN_FRONTEND="noninteractive")


def run(*command, env=None, timeout=300):
    return subprocess.run(list(command), capture_output=True, text=True, timeout=timeout, env=env)


def checked(*command, env=None, timeout=300):
    done = run(*command, env=env, timeout=timeout)
    assert done.returncode == 0, f"{' '.join(command)} exited {done.returncode}:\n{done.stdout}\n{done.stderr}"
    return done.stdout


def installed_status():
    done = run("dpkg-query", "-W", "-f=${Status}", PACKAGE)
    return done.stdout.strip() if done.returncode == 0 else ""


def package_paths(deb):
    """The paths the package lays out, from its own listing (dpkg-deb -c), without the leading dot."""
    paths = []
    for line in checked("dpkg-deb", "-c", deb).splitlines():
        name = line.split(None, 5)[5].split(" -> ")[0]
        path = name[1:].rstrip("/") or "/"
        paths.append(path)
    return paths


@unittest.skipUnless(CPACK_CONFIG, "VYRE_CPACK_CONFIG names the build's CPack configuration")
class PackageInstall(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if os.geteuid() != 0:
            raise unittest.SkipTest("installing a package into the system needs root")
        if "installed" in installed_status():
            raise AssertionError(f"{PACKAGE} is installed on this machine already: this test would remove it")
        cls.work = tempfile.mkdtemp(prefix="vyre-package-")
        checked("cpack", "--config", CPACK_CONFIG, "-B", cls.work, timeout=600)
        found = glob.glob(os.path.join(cls.work, f"{PACKAGE}_*.deb"))
        assert len(found) == 1, found
        cls.deb = found[0]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_package_passes_lintian_and_the_desktop_validators(self):
        lintian = run("lintian", "--fail-on", "error", self.deb, timeout=600)
        print(lintian.stdout, lintian.stderr, file=sys.stderr)
        self.assertEqual(lintian.returncode, 0, "lintian reports errors")

        tree = os.path.join(self.work, "tree")
        checked("dpkg-deb", "-x", self.deb, tree)
        entry = os.path.join(tree, "usr/share/applications", ENTRY)
        checked("desktop-file-validate", entry)
        with open(entry) as file:
            lines = file.read().splitlines()
        self.assertIn(f"Exec={PREFIX}/bin/vyre %u", lines)
        self.assertIn("Icon=com.quenlorvyre.vyre", lines)
        self.assertIn("MimeType=x-scheme-handler/vyre;", lines)
        checked("appstreamcli", "validate", "--no-net", "--pedantic",
                os.path.join(tree, "usr/share/metainfo/com.quenlorvyre.vyre.metainfo.xml"))
        control = checked("dpkg-deb", "-f", self.deb, "Package", "Version", "Depends")
        self.assertIn(f"Package: {PACKAGE}\nVersion: 0.1.0\n", control)
        # Computed from the programs: GTK 4 and WebKitGTK among them.
        self.assertRegex(control, r"Depends: .*libgtk-4-1.*")
        self.assertRegex(control, r"Depends: .*libwebkitgtk-6\.0-4.*")

    def test_install_run_and_purge(self):
        paths = package_paths(self.deb)
        existed = {path: os.path.lexists(path) for path in paths}
        mime_cache = os.path.join(PREFIX, "share/applications/mimeinfo.cache")
        try:
            checked("apt-get", "install", "-y", "-q", "--no-install-recommends", self.deb, env=APT_ENV, timeout=600)
            listed = [path for path in checked("dpkg", "-L", PACKAGE).splitlines() if path not in ("/.", "")]
            for path in [f"{PREFIX}/bin/vyre", f"{PREFIX}/bin/vyrectl", f"{PREFIX}/share/applications/{ENTRY}",
                         f"{PREFIX}/share/metainfo/com.quenlorvyre.vyre.metainfo.xml",
                         f"{PREFIX}/share/man/man1/vyrectl.1.gz",
                         f"{PREFIX}/share/icons/hicolor/scalable/apps/com.quenlorvyre.vyre.svg"] + [
                    f"{PREFIX}/share/icons/hicolor/{size}x{size}/apps/com.quenlorvyre.vyre.png"
                    for size in (16, 24, 32, 48, 64, 128, 256, 512)]:
                self.assertIn(path, listed)
                self.assertTrue(os.path.isfile(path), path)
            self.check_installed_program()
        finally:
            purged = run("apt-get", "purge", "-y", "-q", PACKAGE, env=APT_ENV, timeout=600)
        self.assertEqual(purged.returncode, 0, purged.stdout + purged.stderr)
        self.assertNotIn("installed", installed_status())
        self.assertNotIn("config-files", installed_status())
        left = [path for path in listed if not existed.get(path, False) and os.path.lexists(path)]
        self.assertEqual(left, [], "left behind by the purge")
        if os.path.exists(mime_cache):
            with open(mime_cache) as file:
                self.assertNotIn(ENTRY, file.read(), "the desktop's handler cache still names the program")

    def check_installed_program(self):
        harness = DesktopHarness(f"{PREFIX}/bin/vyre")
        try:
            env = harness.env
            # The system's folders only: the throwaway home has no handler of its own.
            env["XDG_DATA_DIRS"] = "/usr/local/share:/usr/share"
            env["XDG_CONFIG_DIRS"] = "/etc/xdg"
            version = checked(f"{PREFIX}/bin/vyrectl", "get_app_version", env=env)
            self.assertEqual(json.loads(version), "0.1.0")
            handler = checked("xdg-mime", "query", "default", "x-scheme-handler/vyre", env=env)
            self.assertEqual(handler.strip(), ENTRY)

            session = harness.start()
            wait_until(lambda: session.script(f"return {PAGE_TITLE}") == "Welcome back", what="the sign-in page")
            if SCREENSHOTS:
                os.makedirs(SCREENSHOTS, exist_ok=True)
                harness.picture(os.path.join(SCREENSHOTS, "package-installed-sign-in.png"))

            # The installed program has no API sources beside it, and says where the service comes from.
            started = session.async_script(BRIDGE_CALL, "start_api", {})
            self.assertFalse(started["ok"], started)
            self.assertIn("setup wizard", started["error"])

            # The sign-in website's answer, opened the way a browser does: through the package's desktop entry,
            # a second launch that hands the address to the running window.
            opened = harness.run("gio", "open", "vyre://auth/callback?token=x&name=y")
            self.assertEqual(opened.returncode, 0, opened.stderr)
            # The page takes the token at once and has it checked: "x" is no signed token, so it is refused.
            wait_until(lambda: "That sign-in link was invalid" in session.script("return document.body.innerText"),
                       what="the first window to receive the token and refuse it")
            name = session.async_script(BRIDGE_CALL, "get_auth_name", {})
            self.assertEqual(json.loads(name["json"]), "y")
            self.assertEqual(len(harness.run("xdotool", "search", "--onlyvisible", "--name", "^Quenlor Vyre$")
                                 .stdout.split()), 1, "one window")
        finally:
            harness.stop()


if __name__ == "__main__":
    unittest.main(verbosity=2)

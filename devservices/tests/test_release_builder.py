import hashlib
import json
import os
import re
import socket
import subprocess
import sys
import tarfile
import time
import urllib.request

from tests.support import StandinTestCase

PLATFORMS = ("darwin-arm64", "darwin-x64", "linux-x64", "linux-arm64")


def free_port() -> int:
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class ReleaseBuilderTest(StandinTestCase):
    def test_manifest_lists_api_first_with_flat_checksums_of_the_written_binaries(self):
        out = self.build_release("--version", "2.5.0", "--app-version", "1.9.0")
        text = (out / "latest.json").read_text()
        manifest = json.loads(text)
        self.assertEqual(list(manifest)[:3], ["api", "app", "checksums"])
        self.assertEqual(manifest["api"]["version"], "2.5.0")
        self.assertEqual(manifest["app"]["version"], "1.9.0")
        # A reader that takes the first "version" in the text must find the API's.
        self.assertEqual(re.search(r'"version":\s*"([^"]*)"', text).group(1), "2.5.0")
        for platform in PLATFORMS:
            with self.subTest(platform=platform):
                binary = out / "api" / "2.5.0" / platform
                self.assertRegex(manifest["checksums"][platform], r"^[0-9a-f]{64}$")
                self.assertEqual(manifest["checksums"][platform], hashlib.sha256(binary.read_bytes()).hexdigest())
                self.assertTrue(binary.read_bytes().startswith(b"#!/usr/bin/env python3\n"))
                self.assertTrue(os.access(binary, os.X_OK))
        self.assertEqual(len(set(manifest["checksums"].values())), len(PLATFORMS), "each platform's binary differs")

    def test_builds_are_reproducible(self):
        first = json.loads((self.build_release() / "latest.json").read_text())
        second = json.loads((self.build_release() / "latest.json").read_text())
        self.assertEqual(first["checksums"], second["checksums"])

    def test_built_binary_serves_health_with_its_release_version_even_when_padded(self):
        out = self.build_release("--version", "3.1.4", "--pad", "linux-x64=3")
        binary = out / "api" / "3.1.4" / "linux-x64"
        self.assertGreater(binary.stat().st_size, 3 * 1024 * 1024)
        port = free_port()
        process = subprocess.Popen([str(binary)], env={**os.environ, "VYRE_API_PORT": str(port)},
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(process.wait)
        self.addCleanup(process.terminate)
        health = None
        for _ in range(100):
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/api/health", timeout=2) as answer:
                    health = json.load(answer)
                    break
            except OSError:
                time.sleep(0.1)
        self.assertEqual(health, {"status": "ok", "version": "3.1.4"})

    def test_release_module_carries_version_and_platform(self):
        out = self.build_release("--version", "0.9.1", "--platforms", "linux-arm64")
        code = ("import sys; sys.path.insert(0, sys.argv[1]); "
                "from vyre_api import _release; print(_release.VERSION, _release.PLATFORM)")
        printed = subprocess.run([sys.executable, "-c", code, str(out / "api" / "0.9.1" / "linux-arm64")],
                                 capture_output=True, text=True, check=True).stdout.split()
        self.assertEqual(printed, ["0.9.1", "linux-arm64"])
        self.assertEqual(list(json.loads((out / "latest.json").read_text())["checksums"]), ["linux-arm64"])

    def test_tools_archive_holds_executable_tools_and_libs_at_top_level(self):
        out = self.build_release()
        target = self.temp_dir()
        with tarfile.open(out / "tools" / "linux-x64.tar.gz") as archive:
            names = archive.getnames()
            archive.extractall(target, filter="data")
        self.assertEqual({name.split("/")[0] for name in names}, {"tmux", "ttyd", "graphify", "libs"})
        self.assertTrue((target / "libs").is_dir())
        for tool in ("tmux", "ttyd", "graphify"):
            with self.subTest(tool=tool):
                version = subprocess.run([str(target / tool), "-V"], capture_output=True, text=True, check=True)
                self.assertIn(tool, version.stdout)

    def test_curated_models_and_download_page(self):
        out = self.build_release("--version", "4.0.0")
        curated = json.loads((out / "openrouter-models.json").read_text())
        self.assertRegex(curated["hash"], r"^[0-9a-f]+$")
        self.assertIsInstance(curated["updated"], str)
        self.assertGreater(len(curated["recommended"]), 1)
        for model in curated["recommended"]:
            self.assertEqual(set(model), {"id", "name"})
        page = (out / "index.html").read_text()
        self.assertIn("/api/4.0.0/darwin-arm64", page)

    def test_refuses_a_folder_without_a_runnable_package(self):
        empty = self.temp_dir()
        with self.assertRaises(subprocess.CalledProcessError):
            self.build_release(package=empty)

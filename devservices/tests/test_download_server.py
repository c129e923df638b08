import hashlib
import http.client
import io
import json
import tarfile
from urllib.parse import urlsplit

from tests.support import StandinTestCase, fetch

VERSION = "1.2.3"


class DownloadServerTest(StandinTestCase):
    def setUp(self):
        self.root = self.build_release("--version", VERSION)
        self.manifest = json.loads((self.root / "latest.json").read_text())

    def serve(self, *flags: str) -> str:
        return self.start("serve-downloads", "--root", str(self.root), *flags)

    def set_faults(self, base: str, setting: dict):
        answer = fetch(base + "/__standin/fault", "PUT", json.dumps(setting).encode())
        self.assertEqual(answer.status, 200, answer.body)

    def test_get_and_head_serve_every_published_path_with_type_and_length(self):
        base = self.serve()
        cases = [
            ("/latest.json", "application/json", self.root / "latest.json"),
            (f"/api/{VERSION}/darwin-arm64", "application/octet-stream", self.root / "api" / VERSION / "darwin-arm64"),
            ("/tools/linux-x64.tar.gz", "application/gzip", self.root / "tools" / "linux-x64.tar.gz"),
            ("/openrouter-models.json", "application/json", self.root / "openrouter-models.json"),
            ("/", "text/html; charset=utf-8", self.root / "index.html"),
        ]
        for path, kind, file in cases:
            with self.subTest(path=path):
                size = str(file.stat().st_size)
                head = fetch(base + path, "HEAD")
                self.assertEqual((head.status, head.headers["Content-Type"], head.headers["Content-Length"], head.body),
                                 (200, kind, size, b""))
                get = fetch(base + path)
                self.assertEqual((get.status, get.headers["Content-Length"]), (200, size))
                self.assertEqual(get.body, file.read_bytes())

    def test_served_binaries_match_the_manifest_checksums(self):
        base = self.serve()
        manifest = json.loads(fetch(base + "/latest.json").body)
        for platform, checksum in manifest["checksums"].items():
            with self.subTest(platform=platform):
                body = fetch(f"{base}/api/{manifest['api']['version']}/{platform}").body
                self.assertEqual(hashlib.sha256(body).hexdigest(), checksum)

    def test_unknown_paths_and_escapes_from_the_folder_answer_404(self):
        base = self.serve()
        (self.root.parent / "secret.txt").write_text("outside")
        for path in ("/api/9.9.9/linux-x64", "/tools/plan9-x64.tar.gz", "/%2e%2e/secret.txt", "/../secret.txt"):
            with self.subTest(path=path):
                parts = urlsplit(base)
                connection = http.client.HTTPConnection(parts.hostname, parts.port, timeout=10)
                connection.request("GET", path)
                answer = connection.getresponse()
                self.assertEqual(answer.status, 404)
                self.assertNotIn(b"outside", answer.read())
                connection.close()

    def test_status_faults_from_flags_and_from_the_control_endpoint(self):
        base = self.serve("--fault-status", "/latest.json=500")
        self.assertEqual(fetch(base + "/latest.json").status, 500)
        self.assertEqual(fetch(base + "/openrouter-models.json").status, 200)
        self.set_faults(base, {"rules": [{"path": "/api/*", "status": 404}, {"path": "/tools/*", "status": 500}]})
        self.assertEqual(fetch(base + "/latest.json").status, 200, "a new setting replaces the flags")
        self.assertEqual(fetch(f"{base}/api/{VERSION}/linux-x64").status, 404)
        self.assertEqual(fetch(base + "/tools/linux-x64.tar.gz", "HEAD").status, 500)
        self.assertEqual(fetch(base + "/__standin/fault", "DELETE").status, 200)
        self.assertEqual(fetch(f"{base}/api/{VERSION}/linux-x64").status, 200)

    def test_manifest_faults(self):
        base = self.serve()
        body = fetch(f"{base}/api/{VERSION}/darwin-arm64").body
        real = hashlib.sha256(body).hexdigest()
        for mode in ("wrong-checksum", "uppercase-checksum", "no-checksum", "not-json", "app-first"):
            with self.subTest(mode=mode):
                self.set_faults(base, {"manifest": mode})
                answer = fetch(base + "/latest.json")
                self.assertEqual(answer.status, 200)
                self.assertEqual(int(answer.headers["Content-Length"]), len(answer.body))
                if mode == "not-json":
                    self.assertRaises(ValueError, json.loads, answer.body)
                    continue
                manifest = json.loads(answer.body)
                self.assertEqual(manifest["api"]["version"], VERSION)
                checksum = manifest.get("checksums", {}).get("darwin-arm64")
                expected = {"wrong-checksum": lambda c: c != real and len(c) == 64,
                            "uppercase-checksum": lambda c: c == real.upper(),
                            "no-checksum": lambda c: c is None,
                            "app-first": lambda c: c == real and list(manifest)[0] == "app"}[mode]
                self.assertTrue(expected(checksum), checksum)

    def test_cut_connection_delivers_part_of_the_announced_length(self):
        base = self.serve("--cut", "/api/*=0.5")
        full = (self.root / "api" / VERSION / "linux-x64").stat().st_size
        parts = urlsplit(base)
        connection = http.client.HTTPConnection(parts.hostname, parts.port, timeout=10)
        connection.request("GET", f"/api/{VERSION}/linux-x64")
        answer = connection.getresponse()
        self.assertEqual((answer.status, int(answer.headers["Content-Length"])), (200, full))
        with self.assertRaises(http.client.IncompleteRead) as cut:
            answer.read()
        self.assertEqual(len(cut.exception.partial), full // 2)
        connection.close()

    def test_throttled_body_still_arrives_whole(self):
        base = self.serve("--throttle", "/api/*=4000")
        body = fetch(f"{base}/api/{VERSION}/linux-x64").body
        self.assertEqual(body, (self.root / "api" / VERSION / "linux-x64").read_bytes())

    def test_tools_archive_with_only_some_members(self):
        base = self.serve("--tools-members", "tmux,ttyd")
        answer = fetch(base + "/tools/darwin-arm64.tar.gz")
        with tarfile.open(fileobj=io.BytesIO(answer.body)) as archive:
            self.assertEqual(sorted(archive.getnames()), ["tmux", "ttyd"])
            self.assertEqual(archive.getmember("tmux").mode, 0o755)

    def test_rejects_an_invalid_fault_setting(self):
        base = self.serve()
        for setting in ({"manifest": "broken"}, {"rules": [{"path": "/x", "cut": 2}]}, {"speed": 1}, []):
            with self.subTest(setting=setting):
                self.assertEqual(fetch(base + "/__standin/fault", "PUT", json.dumps(setting).encode()).status, 400)

    def test_large_binary_streams_with_its_checksum(self):
        self.root = self.build_release("--version", VERSION, "--platforms", "linux-x64", "--pad", "linux-x64=64")
        manifest = json.loads((self.root / "latest.json").read_text())
        base = self.serve()
        parts = urlsplit(base)
        digest, received = hashlib.sha256(), 0
        connection = http.client.HTTPConnection(parts.hostname, parts.port, timeout=30)
        self.addCleanup(connection.close)
        connection.request("GET", f"/api/{VERSION}/linux-x64")
        answer = connection.getresponse()
        while block := answer.read(1 << 20):
            digest.update(block)
            received += len(block)
        self.assertGreater(received, 64 << 20)
        self.assertEqual(digest.hexdigest(), manifest["checksums"]["linux-x64"])

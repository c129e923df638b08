import json
import os
import signal
import socket
import subprocess
import threading

from tests.support import DEVSERVICES, StandinTestCase, fetch

PORT_KEYS = ("VYRE_DEV_API_PORT", "VYRE_DEV_DOWNLOAD_PORT", "VYRE_DEV_SIGNIN_PORT", "VYRE_DEV_OPENROUTER_PORT")


def free_ports(count: int) -> list[int]:
    sockets = [socket.socket() for _ in range(count)]
    try:
        for probe in sockets:
            probe.bind(("127.0.0.1", 0))
        return [probe.getsockname()[1] for probe in sockets]
    finally:
        for probe in sockets:
            probe.close()


def port_open(port: int) -> bool:
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", port)) == 0


class DemoTest(StandinTestCase):
    def run_demo(self, api_src) -> tuple[dict, str, subprocess.Popen]:
        ports = dict(zip(PORT_KEYS, free_ports(len(PORT_KEYS))))
        env = {**os.environ, "VYRE_API_SRC": str(api_src), **{k: str(v) for k, v in ports.items()}}
        process = subprocess.Popen([str(DEVSERVICES / "demo"), str(self.temp_dir() / "state")], env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.addCleanup(lambda: process.poll() is None and (process.kill(), process.wait()))
        # A demo that hangs is killed, which ends the read loop below.
        watchdog = threading.Timer(60, process.kill)
        watchdog.start()
        self.addCleanup(watchdog.cancel)
        printed = ""
        while "demo: ready" not in printed:
            line = process.stdout.readline()
            if not line:
                process.wait()
                self.fail(f"demo did not get ready: {printed}{process.stderr.read()}")
            printed += line
        return ports, printed, process

    def test_starts_every_stand_in_and_stops_them_all_on_sigterm(self):
        cases = [("with the API service", DEVSERVICES / "tests" / "fixtures", True),
                 ("without it", self.temp_dir(), False)]
        for label, api_src, api_runs in cases:
            with self.subTest(label):
                ports, printed, process = self.run_demo(api_src)
                downloads = f"http://127.0.0.1:{ports['VYRE_DEV_DOWNLOAD_PORT']}"
                self.assertIn(downloads, printed)
                manifest = json.loads(fetch(downloads + "/latest.json").body)
                binary = fetch(f"{downloads}/api/{manifest['api']['version']}/linux-x64")
                self.assertEqual(binary.status, 200)
                self.assertEqual(fetch(f"http://127.0.0.1:{ports['VYRE_DEV_SIGNIN_PORT']}/.well-known/jwks.json").status, 200)
                self.assertEqual(fetch(f"http://127.0.0.1:{ports['VYRE_DEV_OPENROUTER_PORT']}/api/v1/models").status, 200)
                self.assertEqual(port_open(ports["VYRE_DEV_API_PORT"]), api_runs)
                if api_runs:
                    health = json.loads(fetch(f"http://127.0.0.1:{ports['VYRE_DEV_API_PORT']}/api/health").body)
                    self.assertEqual(health["status"], "ok")
                process.send_signal(signal.SIGTERM)
                self.assertEqual(process.wait(timeout=15), 0)
                stderr = process.stderr.read()
                self.assertEqual("warning" in stderr, not api_runs, stderr)
                process.stdout.close()
                process.stderr.close()
                self.assertEqual([key for key, port in ports.items() if port_open(port)], [])

"""The fleet update dialog with many saved servers, in the program's own window (WebKitGTK under Xvfb).

Fifty saved servers: half point at an API stand-in on a free port, half at loopback listeners (one each) that
accept connections and never answer, so each of their probes runs into its time limit. The bench opens the dialog from
the locations screen with real X input and reports how long the survey takes until every row has its state, the
longest gap between animation frames meanwhile (a frozen window shows as a long gap), and how many probes reached
the silent listeners while the dialog stayed open for three survey lengths (once per server means one each)."""

import argparse
import json
import os
import socket
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
from webdriver import DesktopHarness, wait_until  # noqa: E402

FRAME_WATCH = """
const bench = { longest: 0, last: 0, running: true };
window.__bench = bench;
const tick = (now) => {
  if (bench.last) bench.longest = Math.max(bench.longest, now - bench.last);
  bench.last = now;
  if (bench.running) requestAnimationFrame(tick);
};
requestAnimationFrame(tick);
"""


class SilentListener:
    """Accepts connections and never answers; counts them."""

    def __init__(self):
        self.socket = socket.socket()
        self.socket.bind(("127.0.0.1", 0))
        self.socket.listen(128)
        self.port = self.socket.getsockname()[1]
        self.accepted = []
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while True:
            try:
                connection, _ = self.socket.accept()
            except OSError:
                return
            self.accepted.append(connection)


def start_api(home):
    process = subprocess.Popen([sys.executable, "-m", "vyre_api", "--port", "0"], stdout=subprocess.PIPE, text=True,
                               env={**os.environ, "PYTHONPATH": os.path.join(SOURCE, "api", "src"), "VYRE_HOME": home,
                                    "VYRE_API_HOST": "127.0.0.1", "VYRE_STANDIN_ORCHESTRATOR": "off",
                                    "VYRE_STANDIN_START_AGENTS": "off"})
    line = process.stdout.readline()
    return process, line.split("listening on ")[1].split()[0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vyre", required=True)
    parser.add_argument("--servers", type=int, default=50)
    args = parser.parse_args()

    scratch = tempfile.mkdtemp(prefix="vyre-fleet-bench-")
    api, api_url = start_api(scratch)
    silent = [SilentListener() for _ in range(args.servers // 2)]
    harness = DesktopHarness(args.vyre)
    try:
        config = os.path.join(harness.home, ".config", "quenlorvyre")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "mode.json"), "w") as mode:
            json.dump({"mode": "local", "api_url": api_url, "web_url": "", "ssh_host": ""}, mode)
        session = harness.start()
        wait_until(lambda: session.url().rsplit("/", 1)[-1] != "", what="the first screen")
        servers = [{"id": "local", "name": "This machine", "url": api_url, "ssh_host": "", "is_local": True,
                    "status": "unknown"}]
        for number in range(1, args.servers):
            url = f"http://127.0.0.1:{silent[number // 2].port}" if number % 2 == 1 else api_url
            servers.append({"id": f"s{number:03d}", "name": f"server-{number:02d}", "url": url,
                            "ssh_host": f"server-{number:02d}", "is_local": False, "status": "unknown"})
        session.script("localStorage.setItem('vyre-auth', JSON.stringify({state: arguments[0], version: 0}));"
                       "localStorage.setItem('vyre-servers', JSON.stringify({state: {servers: arguments[1]}, version: 0}));",
                       {"clerkUserId": "user_bench", "setupComplete": True}, servers)
        origin = session.url().split("/", 3)
        session.navigate(f"{origin[0]}//{origin[2]}/locations")
        button = "//button[contains(normalize-space(.), 'Update API on all locations')]"
        wait_until(lambda: session.find(button), timeout=30, what="the update button")
        session.script(FRAME_WATCH)
        opened = time.monotonic()
        harness.click(button)
        unreachable = len(silent)
        states = ("return [...document.querySelectorAll('[data-testid^=\"fleet-row-\"]')]"
                  ".filter(row => /offline|stale|up to date/.test(row.textContent)).length")
        # Every row shows a badge from the start; the survey is done once the reachable ones are no longer offline.
        reachable = len(servers) - unreachable
        online = ("return [...document.querySelectorAll('[data-testid^=\"fleet-row-\"]')]"
                  ".filter(row => /stale|up to date/.test(row.textContent)).length")
        wait_until(lambda: session.find("//div[@data-testid='fleet-row-local']"), interval=0.02, what="the dialog")
        opening = session.script("const gap = window.__bench.longest; window.__bench.longest = 0; return gap;")
        wait_until(lambda: session.script(online) >= reachable, timeout=120, interval=0.05, what="the survey")
        survey_seconds = time.monotonic() - opened
        time.sleep(3 * 4.5)
        longest = session.script("window.__bench.running = false; return window.__bench.longest;")
        print(json.dumps({
            "servers": len(servers),
            "unreachable": unreachable,
            "rows_with_state": session.script(states),
            "survey_seconds": round(survey_seconds, 2),
            "longest_frame_gap_opening_ms": round(opening, 1),
            "longest_frame_gap_after_opening_ms": round(longest, 1),
            "probes_per_unreachable_server_in_17_s": sorted({len(listener.accepted) for listener in silent}),
        }, indent=2))
    finally:
        harness.stop()
        api.terminate()
        api.wait(timeout=10)
        subprocess.run(["rm", "-rf", scratch])


if __name__ == "__main__":
    main()

"""Measures startup of the desktop program against Chromium in app mode showing the same built interface.

Both run on one private virtual display and one session bus that lives for the whole benchmark, as on a
desktop. Each program gets one warm-up start (not counted, so both find the files in the page cache). For each
run: a fresh profile, the time until the page reports its first painted frame (measured from just before the
process is started), then, two seconds later, the proportional set size (PSS) summed over the started process
and all its descendants."""

import argparse
import functools
import http.server
import json
import os
import shutil
import statistics
import subprocess
import tempfile
import threading
import time

CHROMIUM_FLAGS = ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--password-store=basic", "--no-default-browser-check"]


class Reports(http.server.SimpleHTTPRequestHandler):
    """Serves the interface to Chromium and takes the first-paint reports of both programs."""

    painted = []
    lock = threading.Condition()

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        with Reports.lock:
            Reports.painted.append(json.loads(body)["paintedAt"] / 1000.0)
            Reports.lock.notify_all()
        self.send_response(204)
        self.send_header("Access-Control-Allow-Origin", "*")
        self.end_headers()

    def send_head(self):
        # Unknown routes fall back to the root page, as the desktop program's own scheme does.
        path = self.translate_path(self.path)
        if not os.path.exists(path):
            self.path = "/index.html"
        return super().send_head()

    def log_message(self, *args):
        pass


def descendants(pid):
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parent = int(stat.read().rsplit(")", 1)[1].split()[1])
                children.setdefault(parent, []).append(int(entry))
            except (OSError, IndexError, ValueError):
                pass
    found, queue = [], [pid]
    while queue:
        current = queue.pop()
        found.append(current)
        queue.extend(children.get(current, []))
    return found


def pss_mib(pid):
    total_kib = 0
    for process in descendants(pid):
        try:
            with open(f"/proc/{process}/smaps_rollup") as rollup:
                for line in rollup:
                    if line.startswith("Pss:"):
                        total_kib += int(line.split()[1])
        except OSError:
            pass
    return total_kib / 1024.0


def measure(command, env):
    with Reports.lock:
        Reports.painted.clear()
    started = time.time()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        with Reports.lock:
            if not Reports.lock.wait_for(lambda: Reports.painted, timeout=60):
                raise RuntimeError(f"no first paint reported by {command[0]}")
            first_paint = Reports.painted[0] - started
        time.sleep(2)
        return first_paint, pss_mib(process.pid)
    finally:
        os.killpg(process.pid, 15)
        process.wait(timeout=20)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vyre", required=True)
    parser.add_argument("--ui", required=True)
    parser.add_argument("--report-port", type=int, required=True)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.report_port),
                                             functools.partial(Reports, directory=args.ui))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    scratch = tempfile.mkdtemp(prefix="vyre-bench-")
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as display_out:
        display = ":" + display_out.readline().strip()
    bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                         capture_output=True, text=True, check=True).stdout.split()
    bus_address, bus_pid = bus[0], int(bus[1])
    results = {"vyre": [], "chromium": []}
    try:
        for run in range(-1, args.runs):
            home = os.path.join(scratch, f"run{run}")
            env = dict(os.environ, DISPLAY=display, HOME=home, DBUS_SESSION_BUS_ADDRESS=bus_address, XDG_CONFIG_HOME=f"{home}/.config",
                       XDG_DATA_HOME=f"{home}/.local/share", XDG_CACHE_HOME=f"{home}/.cache",
                       XDG_RUNTIME_DIR=f"{home}/runtime", GTK_A11Y="none", NO_AT_BRIDGE="1")
            os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
            vyre = measure([args.vyre], env)
            chromium = measure(["chromium", *CHROMIUM_FLAGS, f"--user-data-dir={home}/chromium", "--window-size=1400,900",
                                f"--app=http://127.0.0.1:{args.report_port}/"], env)
            if run >= 0:
                results["vyre"].append(vyre)
                results["chromium"].append(chromium)
    finally:
        os.kill(bus_pid, 15)
        xvfb.terminate()
        server.shutdown()
        shutil.rmtree(scratch, ignore_errors=True)

    summary = {}
    for name, samples in results.items():
        summary[name] = {"first_paint_s": statistics.median(s[0] for s in samples),
                         "pss_mib": statistics.median(s[1] for s in samples)}
        print(f"{name:9s} first paint {summary[name]['first_paint_s']:.3f} s (median of {len(samples)}), "
              f"PSS {summary[name]['pss_mib']:.0f} MiB")
    print(f"ratio     first paint {summary['vyre']['first_paint_s'] / summary['chromium']['first_paint_s']:.2f}x, "
          f"PSS {summary['vyre']['pss_mib'] / summary['chromium']['pss_mib']:.2f}x")


if __name__ == "__main__":
    main()

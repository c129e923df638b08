"""Measures startup of the desktop program against Chromium in app mode showing the same built interface.

Both run on one private virtual display and one session bus that lives for the whole benchmark, as on a
desktop. Each program gets a warm-up start (not counted, so both find the files in the page cache). For each
run, with a fresh profile and from just before the process is started:
- first pixels: the screen is polled from outside (the X framebuffer under the window) until the box where the
  sign-in card sits shows painted content, which is what a person sees;
- the page mark: the page's own report of its first painted frame, with the page's steps before it;
- when the main window was mapped and when the rendering process was started;
then, once the start has settled, the proportional set size (PSS) summed over the process and its descendants."""

import argparse
import functools
import http.server
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from figures import report_figure  # noqa: E402
from screen_pixels import Screen  # noqa: E402

CHROMIUM_FLAGS = ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--password-store=basic", "--no-default-browser-check"]
# Inside the sign-in card (460 × 215 px, centred in the window): its title, text and button. A box larger than
# this takes the X server over ten times longer to hand over, which would coarsen the poll.
CARD_BOX = (400, 200)
POLL_SECONDS = 0.004
# The page's own steps, in the order they happen, as the page reports them.
PAGE_STEPS = ["navigationStart", "documentReceived", "resourcesReceived", "scriptRan", "firstFrame", "paintedAt"]


class Reports(http.server.SimpleHTTPRequestHandler):
    """Serves the interface to Chromium and takes the first-paint reports of both programs."""

    painted = []
    lock = threading.Condition()

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        with Reports.lock:
            Reports.painted.append(json.loads(body))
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


def process_table():
    """Parent, start time (clock ticks since boot) and command line of every process."""
    table = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
                with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                    command = cmdline.read().replace(b"\0", b" ").decode(errors="replace")
                table[int(entry)] = (int(fields[1]), int(fields[19]), command)
            except (OSError, IndexError, ValueError):
                pass
    return table


def descendants(pid, table):
    children = {}
    for process, (parent, _, _) in table.items():
        children.setdefault(parent, []).append(process)
    found, queue = [], [pid]
    while queue:
        current = queue.pop()
        found.append(current)
        queue.extend(children.get(current, []))
    return found


# Helper processes whose start is a step of the timeline, told apart by their command lines (WebKit's, Chromium's).
HELPER_PROCESSES = {"network_process_started": ("WebKitNetworkProcess", "network.mojom.NetworkService"),
                    "renderer_started": ("WebKitWebProcess", "--type=renderer")}


def helpers_started(pid, table):
    """Seconds from the program's start to the start of each kind of helper process (clock-tick resolution)."""
    ticks = os.sysconf("SC_CLK_TCK")
    started = {}
    for step, markers in HELPER_PROCESSES.items():
        starts = [table[p][1] for p in descendants(pid, table) if any(marker in table[p][2] for marker in markers)]
        started[step] = (min(starts) - table[pid][1]) / ticks if starts and pid in table else None
    return started


def pss_mib(pid):
    total_kib = 0
    for process in descendants(pid, process_table()):
        try:
            with open(f"/proc/{process}/smaps_rollup") as rollup:
                for line in rollup:
                    if line.startswith("Pss:"):
                        total_kib += int(line.split()[1])
        except OSError:
            pass
    return total_kib / 1024.0


def wait_for_first_pixels(screen, process, started, timeout=60):
    """Seconds to the main window's mapping and to the first grab whose card box shows content."""
    mapped, card = None, None
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise RuntimeError(f"the program ended with status {process.returncode} before painting")
        polled = time.time()
        if card is None:
            window = screen.largest_mapped_window()
            if window is not None:
                mapped = polled - started
                card = window.centre_box(*CARD_BOX)
        else:
            pixels = screen.grab(card)
            if pixels is not None and pixels.shows_content():
                return mapped, polled - started
        time.sleep(POLL_SECONDS)
    raise RuntimeError("the sign-in card never showed on screen")


def wait_until_screen_empty(screen, timeout=10):
    deadline = time.monotonic() + timeout
    while screen.largest_mapped_window() is not None and time.monotonic() < deadline:
        time.sleep(0.05)


def measure(command, env, screen, page_mark, settle):
    """One start: its figures in seconds from process start (None where a step was not seen), and PSS in MiB."""
    wait_until_screen_empty(screen)
    with Reports.lock:
        Reports.painted.clear()
    started = time.time()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        mapped, first_pixels = wait_for_first_pixels(screen, process, started)
        sample = {"window_mapped": mapped, "first_pixels": first_pixels}
        if page_mark:
            with Reports.lock:
                if not Reports.lock.wait_for(lambda: Reports.painted, timeout=30):
                    raise RuntimeError(f"no first paint reported by {command[0]}")
                timeline = Reports.painted[0]
            sample.update({step: timeline[step] / 1000.0 - started for step in PAGE_STEPS if timeline.get(step)})
        sample.update(helpers_started(process.pid, process_table()))
        time.sleep(settle)
        sample["pss_mib"] = pss_mib(process.pid)
        return sample
    finally:
        os.killpg(process.pid, 15)
        process.wait(timeout=20)


def median(samples, key):
    values = [sample[key] for sample in samples if sample.get(key) is not None]
    return statistics.median(values) if values else None


def print_timeline(results):
    steps = [*HELPER_PROCESSES, "window_mapped", *PAGE_STEPS, "first_pixels"]
    print(f"{'step (s from process start, medians)':40s}{'vyre':>9s}{'chromium':>10s}")
    for step in steps:
        values = [median(results[name], step) for name in ("vyre", "chromium")]
        if any(value is not None for value in values):
            print(f"{step:40s}" + "".join(f"{'—' if v is None else f'{v:.3f}':>{w}s}" for v, w in zip(values, (9, 10))))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vyre", required=True)
    parser.add_argument("--ui", required=True)
    parser.add_argument("--report-port", type=int, required=True)
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--settle", type=float, default=2.0, help="seconds after the first pixels before PSS is read")
    parser.add_argument("--no-page-mark", action="store_true", help="the interface was built without a report address")
    parser.add_argument("--rendering", help="the program's rendering path (VYRE_RENDERING: auto, gpu, cpu-threads, cpu)")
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
    screen = Screen(display)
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
            page_mark = not args.no_page_mark
            vyre_env = dict(env, VYRE_RENDERING=args.rendering) if args.rendering else env
            vyre = measure([args.vyre], vyre_env, screen, page_mark, args.settle)
            chromium = measure(["chromium", *CHROMIUM_FLAGS, f"--user-data-dir={home}/chromium", "--window-size=1400,900",
                                f"--app=http://127.0.0.1:{args.report_port}/"], env, screen, page_mark, args.settle)
            if run >= 0:
                results["vyre"].append(vyre)
                results["chromium"].append(chromium)
    finally:
        screen.close()
        os.kill(bus_pid, 15)
        xvfb.terminate()
        server.shutdown()
        shutil.rmtree(scratch, ignore_errors=True)

    print_timeline(results)
    runs = f"median of {args.runs}"
    name = f"startup ({args.rendering})" if args.rendering else "startup"
    report_figure(f"{name}: first pixels on screen", median(results["vyre"], "first_pixels"), "s",
                  median(results["chromium"], "first_pixels"), "≤ 0.8× Chromium app mode", runs)
    if not args.no_page_mark:
        report_figure(f"{name}: page's first-paint mark", median(results["vyre"], "paintedAt"), "s",
                      median(results["chromium"], "paintedAt"), None, runs)
    report_figure(f"{name}: memory (PSS, all processes)", median(results["vyre"], "pss_mib"), "MiB",
                  median(results["chromium"], "pss_mib"), "≤ 0.85× Chromium app mode", runs)


if __name__ == "__main__":
    main()

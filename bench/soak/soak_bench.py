"""A whole day left open, compressed: the program's window on the command centre for --minutes while the API
stand-in changes everything it serves, sampling every --sample-seconds the memory of the program's process tree
(PSS) and the page's JavaScript heap (live objects after a full collection, from WebKit's remote inspector).

The stand-in runs on a port of its own (the page reaches it in remote mode), so the benchmark holds no fixed port.
Meanwhile sessions start and end, one session's pane is flooded with lines, handoffs and inbox items arrive and
the page's timers of a second or more run ten times as fast, so the polls come about ten times as often: 30
minutes stand for about five hours of use. The figure is the growth from the sample at a sixth of the run
(minute 5 of 30, once the screen has settled) to the last, each the median of three samples. PSS divides shared
library pages among every process mapping them, so it moves with what else runs on the machine; the unshared
memory (USS) of the same processes does not, and is reported beside it."""

import argparse
import json
import os
import subprocess
import sys
import threading
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "startup"))
from api_standin import start_api_standin  # noqa: E402
from figures import report_figure  # noqa: E402
from inspector import Inspector  # noqa: E402
from startup_bench import descendants, process_table, pss_mib  # noqa: E402
from webdriver import DesktopHarness, free_port, wait_until  # noqa: E402

SESSIONS, QUEUE, PROJECTS = 500, 5000, 40
FLOOD_RATE = 20

# The page's timers of a second or more (the polls among them) run ten times as fast.
FAST_TIMERS = """
if (!window.__soakTimers) {
  window.__soakTimers = true;
  const setTimer = window.setTimeout.bind(window);
  window.setTimeout = (callback, ms, ...rest) => setTimer(callback, ms >= 1000 ? ms / 10 : ms, ...rest);
}
"""
ON_COMMAND_CENTRE = "location.pathname === '/command' && !!document.querySelector('.pipeline-item__slug')"


class Standin:
    def __init__(self, url):
        self.url = url

    def call(self, method, path, body=None):
        request = urllib.request.Request(self.url + path, method=method, headers={"Content-Type": "application/json"},
                                         data=None if body is None else json.dumps(body).encode())
        with urllib.request.urlopen(request, timeout=60) as answer:
            return json.loads(answer.read() or b"null")


def keep_changing(standin, stop):
    """Every few seconds one change of what the service serves, its amount of data held about level: a session
    starts and an older one ends and is removed, a handoff arrives, an inbox item arrives and the oldest goes."""
    step = 0
    while not stop.wait(3):
        step += 1
        try:
            standin.call("POST", "/__standin/seed", {"sessions": 1, "queue": 0, "projects": PROJECTS, "live_share": 1.0})
            active = standin.call("GET", "/api/sessions")["active"]
            ended = next((s for s in active if s.get("status") == "running" and "flood" not in json.dumps(s)), None)
            if ended:
                standin.call("DELETE", f"/api/sessions/{ended['session_id']}")
                standin.call("DELETE", f"/api/sessions/{ended['session_id']}/remove")
            if step % 5 == 0:
                standin.call("POST", "/__standin/seed", {"sessions": 0, "queue": 1, "projects": PROJECTS})
            if step % 10 == 0:
                standin.call("POST", "/__standin/inbox", {"items": [{"title": f"Soak item {step}", "body": "soak"}]})
                items = standin.call("GET", "/api/inbox")
                listed = items.get("items", items) if isinstance(items, dict) else items
                if len(listed) > 20:
                    standin.call("DELETE", f"/api/inbox/{listed[-1]['id']}")
        except Exception as error:  # a change that fails is reported and the soak goes on
            print(f"soak: a change failed: {error}", file=sys.stderr, flush=True)


def program_pid(harness_processes, vyre):
    for process in harness_processes:
        if process.args[0] == vyre:
            return process.pid
    raise RuntimeError("the program is not running")


def connect(port):
    # A WebSocket opened before the page is listed as a target ended the program in trials: the list comes first.
    wait_until(lambda: "/socket/1/1/WebPage" in inspector_page(port), timeout=60, what="the page among the targets")
    return Inspector("127.0.0.1", port)


def inspector_page(port):
    try:
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/", timeout=5) as answer:
            return answer.read().decode(errors="replace")
    except OSError:
        return ""


def evaluate(inspector, expression):
    answer = inspector.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
    return answer.get("result", {}).get("value")


def uss_mib(pid):
    """Memory of the program's processes that no other process shares: unlike PSS it does not fall when other
    programs on the machine map the same libraries, so it shows a leak on a shared machine."""
    total_kib = 0
    for process in descendants(pid, process_table()):
        try:
            with open(f"/proc/{process}/smaps_rollup") as rollup:
                for line in rollup:
                    if line.startswith(("Private_Clean:", "Private_Dirty:")):
                        total_kib += int(line.split()[1])
        except OSError:
            pass
    return total_kib / 1024.0


def growth(samples, key, settled):
    """Growth in percent from the settled sample to the last, each the median of three samples (two in the
    smallest runs), so that one garbage collection or a neighbour's library use does not make the figure."""
    def around(window):
        values = sorted(sample[key] for sample in window)
        return values[len(values) // 2]
    start, end = around(samples[settled:settled + 3]), around(samples[-3:])
    return round((end - start) / start * 100, 1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vyre", required=True)
    parser.add_argument("--minutes", type=float, default=30)
    parser.add_argument("--sample-seconds", type=float, default=60)
    args = parser.parse_args()

    api, api_url = start_api_standin(free_port(), "soak")
    standin = Standin(api_url)
    standin.call("POST", "/__standin/seed", {"sessions": SESSIONS, "queue": QUEUE, "live_share": 1.0, "projects": PROJECTS})
    # The pane is shown as text: no web terminal starts for the flooded session.
    standin.call("POST", "/__standin/faults", {"path": "/api/ttyd/start/*", "status": 503})
    flooded = standin.call("POST", "/__standin/flood", {"rate": FLOOD_RATE, "seconds": min(3600, args.minutes * 60 + 120)})

    harness = DesktopHarness(args.vyre)
    config = os.path.join(harness.home, ".config", "quenlorvyre")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "mode.json"), "w") as mode:
        json.dump({"mode": "remote", "api_url": api_url, "web_url": api_url, "ssh_host": ""}, mode)
    inspector_port = free_port()
    stop = threading.Event()
    changer = threading.Thread(target=keep_changing, args=(standin, stop), daemon=True)
    try:
        harness.start_display()
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=harness.env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        harness.processes.append(bus)
        harness.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        env = {**harness.env, "WEBKIT_INSPECTOR_HTTP_SERVER": f"127.0.0.1:{inspector_port}"}
        env.pop("VYRE_AUTOMATION", None)
        harness.processes.append(subprocess.Popen([args.vyre], env=env, stderr=subprocess.DEVNULL))
        pid = program_pid(harness.processes, args.vyre)

        inspector = connect(inspector_port)
        # The root page sends a signed-out user to the sign-in page; the benchmark signs in once it is there.
        wait_until(lambda: evaluate(inspector, "location.pathname") == "/login", what="the sign-in page")
        ui_state = {"selectedSession": flooded["session_id"], "centerView": "handoff", "notifSound": False}
        evaluate(inspector, "localStorage.setItem('vyre-auth', JSON.stringify({state:{clerkUserId:'user_soak',"
                            "userName:'Soak',setupComplete:true},version:0}));"
                            f"localStorage.setItem('vyre-ui', JSON.stringify({{state:{json.dumps(ui_state)},version:0}}));"
                            "location.href = 'vyre-app://ui/command';")
        time.sleep(2)
        wait_until(lambda: evaluate(inspector, ON_COMMAND_CENTRE), timeout=90, what="the command centre's list")
        evaluate(inspector, FAST_TIMERS)
        wait_until(lambda: evaluate(inspector, "!!document.querySelector('pre.cc-terminal-text')"), timeout=60,
                   what="the flooded pane")
        changer.start()

        samples = []
        started = time.monotonic()
        samples_wanted = int(args.minutes * 60 / args.sample_seconds) + 1
        for index in range(samples_wanted):
            wait = started + index * args.sample_seconds - time.monotonic()
            if wait > 0:
                time.sleep(wait)
            heap = inspector.js_heap_bytes() / (1024 * 1024)
            sample = {"minute": round((time.monotonic() - started) / 60, 2), "pss_mib": round(pss_mib(pid), 1),
                      "uss_mib": round(uss_mib(pid), 1),
                      "js_heap_mib": round(heap, 2), "on_command_centre": bool(evaluate(inspector, ON_COMMAND_CENTRE))}
            samples.append(sample)
            print(json.dumps(sample), file=sys.stderr, flush=True)
        if not all(sample["on_command_centre"] for sample in samples):
            raise RuntimeError("the window left the command centre during the soak")

        settled = len(samples) // 6
        print(json.dumps({"minutes": args.minutes, "samples": samples}, indent=2))
        report_figure("soak: PSS growth, a sixth of the run to its end", growth(samples, "pss_mib", settled), "%",
                      goal="<= 5")
        report_figure("soak: unshared memory (USS) growth, a sixth of the run to its end",
                      growth(samples, "uss_mib", settled), "%", goal="<= 5")
        report_figure("soak: JS heap growth, a sixth of the run to its end", growth(samples, "js_heap_mib", settled), "%",
                      goal="<= 5")
        report_figure("soak: PSS of the program at the end", samples[-1]["pss_mib"], "MiB")
    finally:
        stop.set()
        harness.stop()
        api.terminate()
        api.wait()


if __name__ == "__main__":
    main()

"""The command centre benchmark in the program's own window (WebKitGTK under Xvfb), against the Chromium one run
first in the same run on the same built interface, at the same device scale.

The API stand-in runs on the port the development build talks to, seeded with 500 live sessions and 5,000
handoffs in 40 projects. Real X input types into the pipeline's search, scrolls its list and goes to another screen
and back; a script in the page notes the longest gap between animation frames for each step and counts DOM
mutations; the web process's CPU time is read from /proc while the screen sits idle. --scale runs the window at
GDK_SCALE and Chromium at that device scale factor; --rendering picks the window's rendering path (VYRE_RENDERING)."""

import argparse
import json
import os
import re
import subprocess
import sys
import time
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "startup"))
from figures import PREFIX, report_figure  # noqa: E402
from api_standin import start_api_standin  # noqa: E402
from startup_bench import descendants, process_table  # noqa: E402
from webdriver import ELEMENT_CENTRE, DesktopHarness, wait_until  # noqa: E402

MONITOR = """
const bench = { phase: '', longest: {}, mutations: 0 };
window.__bench = bench;
let last = 0;
const tick = (now) => {
  if (!bench.phase) { bench.watching = false; return; }
  bench.longest[bench.phase] = Math.max(bench.longest[bench.phase] || 0, now - last);
  last = now;
  requestAnimationFrame(tick);
};
bench.watch = () => {
  if (bench.watching) return;
  bench.watching = true;
  requestAnimationFrame((now) => { last = now; requestAnimationFrame(tick); });
};
new MutationObserver((records) => { bench.mutations += records.length; })
  .observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
"""
PHASE = "window.__bench.phase = arguments[0]; if (arguments[0]) window.__bench.watch();"
READ = "return { longest: window.__bench.longest, mutations: window.__bench.mutations };"
SEARCH = "//input[@placeholder='grep handoffs…']"
SEARCH_VALUE = "return document.querySelector(\"input[placeholder='grep handoffs…']\").value;"
QUERY = "load-task-01"
LIST_SCROLL_TOP = "return document.querySelector('.virtual-rows').scrollTop;"
WHEEL_STEPS = 80
RETURNS = 3
PHASES = ("open", "filter", "scroll", "return")
# A plain selector: walking every element of the page would be a long task of the benchmark's own while the
# frames of the opening screen are watched.
# The rendering path the window drew with, as the program reports it to the debug screen.
RENDERING_IN_USE = """
const done = arguments[0];
const id = Math.floor(Math.random() * 1e9);
window.addEventListener('message', function onReply(event) {
  if (event.data && event.data.type === 'vyre-bridge-reply' && event.data.id === id) {
    window.removeEventListener('message', onReply);
    done(event.data.ok ? JSON.parse(event.data.json).in_use.reason : event.data.error);
  }
});
window.postMessage({ type: 'vyre-bridge-request', id, command: 'get_rendering', args: {} }, '*');
"""
ROW_VISIBLE = ("return [...document.querySelectorAll('.pipeline-item__slug')]"
               ".some(e => e.textContent === 'load-task-00000');")


def watch_opening(session):
    """Installs the frame monitor on the command centre's page and names the opening phase. The page the window had
    before may still be replaced just after the navigation returns; then the monitor is installed again."""
    for _ in range(20):
        session.script(MONITOR + PHASE, "open")
        time.sleep(0.05)
        if session.script("return !!window.__bench && location.pathname === '/command';"):
            return
    raise RuntimeError("the command centre's page did not keep the frame monitor")


def cpu_seconds(pids):
    ticks = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            ticks += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return ticks / os.sysconf("SC_CLK_TCK")


def web_processes(harness):
    """The web processes of this benchmark's program only: other programs on the machine may run WebKit too."""
    table = process_table()
    driver = next(process.pid for process in harness.processes if process.args[0] == "WebKitWebDriver")
    return [pid for pid in descendants(driver, table) if "WebKitWebProcess" in table[pid][2]]


def filter_and_scroll(harness, session):
    """Types into the pipeline's search, steps through its tabs, empties the search and turns the wheel over the
    list, all with real X input (XTEST: GTK 4 ignores events sent to a window with XSendEvent, which is what
    xdotool's --window gives). Fails unless the typed text arrived and the list moved."""
    session.script(PHASE, "filter")
    harness.click(SEARCH)
    harness.run("xdotool", "type", "--delay", "60", QUERY)
    wait_until(lambda: session.script(SEARCH_VALUE) == QUERY, what="the typed query in the search field")
    for tab in ["Blocked", "Running", "Done", "All"]:
        harness.click(f"//*[@role='tab' and normalize-space(.)='{tab}']")
        time.sleep(0.15)
    # The tabs took the focus: the search field is clicked again before it is emptied.
    harness.click(SEARCH)
    harness.run("xdotool", "key", "ctrl+a", "BackSpace")
    wait_until(lambda: session.script(SEARCH_VALUE) == "", what="the search field emptied")
    wait_until(lambda: session.script(ROW_VISIBLE), what="the whole list back")
    time.sleep(0.3)

    session.script(PHASE, "scroll")
    # The pointer rests over the list (no click: that would select a handoff) and the wheel turns.
    x, y = session.script(ELEMENT_CENTRE, "//*[text()='load-task-00000']")
    left, top = harness.view_origin()
    harness.run("xdotool", "mousemove", "--window", harness.window(), str(left + x * harness.scale),
                str(top + y * harness.scale))
    before = session.script(LIST_SCROLL_TOP)
    for _ in range(WHEEL_STEPS):
        harness.run("xdotool", "click", "5")
    wait_until(lambda: session.script(LIST_SCROLL_TOP) > before + 1000, what="the list to scroll")
    time.sleep(0.3)


# Goals of the window against Chromium, per figure, at scale 1 and at larger scales.
GOALS = {"open": ("<= 0.8x", "<= 1.2x"), "filter": ("<= 1.2x", "<= 1.2x"), "scroll": ("<= 1.2x", "<= 1.2x"),
         "return": ("<= 1.2x", "<= 1.2x"), "idle": ("<= 1x", "<= 1x")}
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def chromium_figures(idle_seconds, scale):
    """Runs the Chromium benchmark of the same screen and answers its figures by phase (and "idle")."""
    command = ["npx", "--prefix", os.path.join(SOURCE, "ui"), "vite-node", os.path.join(SOURCE, "ui/e2e/bench/commandBench.ts"),
               "--", "--idle-seconds", str(idle_seconds), "--flood-seconds", "1", "--scale", str(scale)]
    ran = subprocess.run(command, cwd=os.path.join(SOURCE, "ui"), capture_output=True, text=True)
    sys.stderr.write(ran.stderr)
    if ran.returncode != 0:
        raise RuntimeError(f"the Chromium benchmark failed (status {ran.returncode})")
    figures = {}
    for line in ran.stdout.splitlines():
        if not line.startswith(PREFIX):
            continue
        figure = json.loads(line[len(PREFIX):])
        phase = re.search(r"longest frame, (\w+)$", figure["name"])
        if phase:
            figures[phase.group(1)] = figure["ours"]
        elif figure["name"].endswith("while idle"):
            figures["idle"] = figure["ours"]
    return figures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vyre", required=True)
    parser.add_argument("--api-port", type=int, required=True)
    parser.add_argument("--idle-seconds", type=int, default=30)
    parser.add_argument("--picture", help="where to keep a picture of the window once the list has filled in")
    parser.add_argument("--scale", type=int, default=1, help="GDK_SCALE of the window, Chromium's device scale factor")
    parser.add_argument("--rendering", help="the window's rendering path (auto, gpu, cpu-threads, cpu)")
    args = parser.parse_args()

    reference = chromium_figures(args.idle_seconds, args.scale)

    api, api_url = start_api_standin(args.api_port, "benchwin")
    seed = urllib.request.Request(api_url + "/__standin/seed", method="POST",
                                  data=json.dumps({"sessions": 500, "queue": 5000, "live_share": 1.0, "projects": 40}).encode())
    urllib.request.urlopen(seed, timeout=60).read()

    # Room for the window at its scale.
    harness = DesktopHarness(args.vyre, screen=f"{1600 * args.scale}x{1000 * args.scale}x24", scale=args.scale)
    if args.rendering:
        harness.env["VYRE_RENDERING"] = args.rendering
    try:
        session = harness.start()
        session.navigate("vyre-app://ui/nope")
        # The inbox's first alert starts the web engine's media framework, a cost of the sound and not of this
        # screen: the bench leaves the sound off.
        session.script("localStorage.setItem('vyre-auth', JSON.stringify({state:{clerkUserId:'user_bench',userName:'Bench',"
                       "setupComplete:true},version:0})); localStorage.setItem('vyre-ui', JSON.stringify({state:"
                       "{centerView:'chat',notifSound:false},version:0}));")
        started = time.monotonic()
        session.navigate("vyre-app://ui/command")
        watch_opening(session)
        wait_until(lambda: session.script(ROW_VISIBLE), timeout=60, what="the pipeline's rows")
        open_ms = (time.monotonic() - started) * 1000
        # The list is filled in below its first screenful over the next few frames; they belong to the opening.
        time.sleep(1)
        if args.picture:
            harness.picture(args.picture)

        filter_and_scroll(harness, session)

        # Going to another screen and back: the screen is drawn again over lists already polled, as when a person
        # moves around the program. The opening above is the page's cold start, with all of the interface's code
        # evaluated first.
        for _ in range(RETURNS):
            session.script(PHASE, "")
            harness.click("//nav[@aria-label='Main']//a[@href='/activity']")
            wait_until(lambda: session.script("return location.pathname === '/activity';"), what="the activity screen")
            time.sleep(1)
            session.script(PHASE, "return")
            harness.click("//nav[@aria-label='Main']//a[@href='/command']")
            wait_until(lambda: session.script(ROW_VISIBLE), timeout=60, what="the pipeline's rows")
            time.sleep(1)

        session.script(PHASE, "")
        before = session.script(READ)
        processes = web_processes(harness)
        cpu_before = cpu_seconds(processes)
        time.sleep(args.idle_seconds)
        cpu_after = cpu_seconds(processes)
        after = session.script(READ)
        rendering = session.async_script(RENDERING_IN_USE)
        idle_share = round((cpu_after - cpu_before) / args.idle_seconds, 4)
        print(json.dumps({
            "engine": "WebKitGTK (the program's window)",
            "scale": args.scale,
            "rendering": rendering,
            "chromium": reference,
            "open_ms": round(open_ms),
            "longest_frame_ms": {phase: after["longest"].get(phase) for phase in PHASES},
            "idle": {"seconds": args.idle_seconds, "dom_mutations": after["mutations"] - before["mutations"],
                     "web_process_share_of_a_core": round((cpu_after - cpu_before) / args.idle_seconds, 4)},
        }, indent=2))
        at = f", scale {args.scale}" if args.scale != 1 else ""
        goal_of = (lambda figure: GOALS[figure][0 if args.scale == 1 else 1])
        report_figure(f"command centre (window{at}): open with 5,000 handoffs", round(open_ms), "ms")
        for phase in PHASES:
            report_figure(f"command centre (window{at}): longest frame, {phase}", after["longest"].get(phase), "ms",
                          reference=reference.get(phase), goal=goal_of(phase), note=rendering)
        report_figure(f"command centre (window{at}): web process while idle, against Chromium's main thread", idle_share,
                      "share of a core", reference=reference.get("idle"), goal=goal_of("idle"))
    finally:
        harness.stop()
        api.terminate()
        api.wait()


if __name__ == "__main__":
    main()

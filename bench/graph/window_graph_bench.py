"""The code graph benchmark in the program's own window (WebKitGTK under Xvfb), beside the Chromium one.

The API stand-in runs on the port the development build talks to and serves a made-up graph (5,000 nodes and
10,000 edges by default) for the northwind/api service. A script in the page notes when the graph's answer ended,
when the drawing appeared, and the longest gap between animation frames in between; emphasis changes are timed
until their frame is painted; the web process's resident memory is read from /proc on the empty chat screen and
with the graph shown. With --picture, a picture of the window with a node selected is saved there."""

import argparse
import json
import os
import subprocess
import sys
import time
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from api_standin import start_api_standin  # noqa: E402
from webdriver import DesktopHarness, wait_until  # noqa: E402

MONITOR = """
const bench = { longest: 0, drawnAt: 0 };
window.__bench = bench;
let last = performance.now();
const tick = (now) => { bench.longest = Math.max(bench.longest, now - last); last = now; requestAnimationFrame(tick); };
requestAnimationFrame(tick);
new MutationObserver(() => {
  if (!bench.drawnAt && document.querySelector('.graph-drawing[data-drawn]')) bench.drawnAt = performance.now();
}).observe(document, { subtree: true, childList: true, attributes: true });
"""
READ = """
const answer = performance.getEntriesByType('resource').filter((e) => e.name.includes('/api/graph/')).pop();
return { answeredAt: answer ? answer.responseEnd : 0, drawnAt: window.__bench.drawnAt, longest: window.__bench.longest,
         surface: document.querySelector('.graph-surface')?.tagName.toLowerCase() };
"""
# Runs one change (ACTION, written into the script: the page's policy allows no code built from a string) and
# answers, through the callback, how long until the frame after it was painted.
TIMED = """
const done = arguments[arguments.length - 1];
const started = performance.now();
ACTION;
requestAnimationFrame(() => setTimeout(() => done(performance.now() - started), 0));
"""
SURFACE = "document.querySelector('.graph-surface')"
CLICK_MIDDLE = ("const s = " + SURFACE + "; const r = s.getBoundingClientRect(); const t = s.tagName === 'svg' ? "
                "s.querySelectorAll('circle')[NTH] : s; t.dispatchEvent(new MouseEvent('click', { bubbles: true, "
                "clientX: r.left + r.width / 2, clientY: r.top + r.height / 2 }));")
ESCAPE = "document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));"
TYPE = ("const f = document.querySelector('input[aria-label=\"Search nodes\"]'); Object.getOwnPropertyDescriptor("
        "HTMLInputElement.prototype, 'value').set.call(f, TEXT); f.dispatchEvent(new Event('input', { bubbles: true }));")
WHEEL = ("const s = " + SURFACE + "; const r = s.getBoundingClientRect(); s.dispatchEvent(new WheelEvent('wheel', "
         "{ bubbles: true, cancelable: true, deltaY: DELTA, clientX: r.left + r.width / 2, clientY: r.top + r.height / 2 }));")


def web_process_rss_mb(home):
    """The resident memory of this run's web processes: those whose environment names the harness's home."""
    pids = subprocess.run(["pgrep", "-f", "WebKitWebProcess"], capture_output=True, text=True).stdout.split()
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                if f"HOME={home}".encode() not in environ.read().split(b"\0"):
                    continue
            with open(f"/proc/{pid}/status") as status:
                total += next(int(line.split()[1]) for line in status if line.startswith("VmRSS:"))
        except (OSError, StopIteration):
            pass
    return round(total / 1024, 1)


def call(url, method="GET", body=None):
    request = urllib.request.Request(url, method=method, data=json.dumps(body).encode() if body is not None else None)
    with urllib.request.urlopen(request, timeout=120) as answer:
        return json.loads(answer.read())


def median(values):
    return round(sorted(values)[len(values) // 2], 1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vyre", required=True)
    parser.add_argument("--api-port", type=int, required=True)
    parser.add_argument("--nodes", type=int, default=5000)
    parser.add_argument("--edges", type=int, default=10000)
    parser.add_argument("--picture", help="save a picture of the window with a node selected here")
    args = parser.parse_args()

    api, api_url = start_api_standin(args.api_port, "benchgrf")
    call(api_url + "/__standin/graph", "POST", {"project": "northwind", "service": "api", "nodes": args.nodes,
                                                "edges": args.edges, "communities": 12})
    listing = call(api_url + "/api/sessions/")
    session_id = next(s["session_id"] for s in listing["active"] + listing["recent"]
                      if s["project"] == "northwind" and s["service"] == "api")

    harness = DesktopHarness(args.vyre)
    try:
        session = harness.start()
        session.navigate("vyre-app://ui/nope")
        session.script("localStorage.setItem('vyre-auth', JSON.stringify({state:{clerkUserId:'user_bench',userName:'Bench',"
                       "setupComplete:true},version:0})); localStorage.setItem('vyre-ui', JSON.stringify({state:"
                       "{centerView:'chat',selectedSession:arguments[0]},version:0}));", session_id)
        session.navigate("vyre-app://ui/command")
        wait_until(lambda: session.script("return !!document.querySelector('.chat');"), timeout=60, what="the chat")
        time.sleep(3)
        empty_mb = web_process_rss_mb(harness.home)

        session.script(MONITOR)
        harness.click("//*[@role='tab' and normalize-space(.)='Graph']")
        wait_until(lambda: session.script("return window.__bench.drawnAt > 0;"), timeout=300, what="the drawn graph")
        time.sleep(0.5)
        drawn = session.script(READ)

        timings = {"select_or_clear": [], "search_letter": [], "zoom_across_1_5": []}
        for round_ in range(5):
            timings["select_or_clear"].append(session.async_script(TIMED.replace("ACTION", CLICK_MIDDLE.replace("NTH", str(round_ * 7)))))
            timings["select_or_clear"].append(session.async_script(TIMED.replace("ACTION", ESCAPE)))
            for text in ("f", "fi", ""):
                timings["search_letter"].append(session.async_script(TIMED.replace("ACTION", TYPE.replace("TEXT", json.dumps(text)))))
            for delta in (-300, 300):
                timings["zoom_across_1_5"].append(session.async_script(TIMED.replace("ACTION", WHEEL.replace("DELTA", str(delta)))))
        time.sleep(1)
        graph_mb = web_process_rss_mb(harness.home)

        if args.picture:
            harness.click("//input[@aria-label='Search nodes']")
            session.async_script(TIMED.replace("ACTION", CLICK_MIDDLE.replace("NTH", "0")))
            time.sleep(0.5)
            harness.picture(args.picture)

        print(json.dumps({
            "engine": "WebKitGTK (the program's window)",
            "graph": {"nodes": args.nodes, "edges": args.edges},
            "surface": drawn["surface"],
            "layout_and_first_drawing_ms": round(drawn["drawnAt"] - drawn["answeredAt"]),
            "longest_frame_ms": round(drawn["longest"]),
            "emphasis_until_painted_ms": {name: median(values) for name, values in timings.items()}
            | {"worst": round(max(max(values) for values in timings.values()))},
            "web_process_rss_mb": {"empty_chat_screen": empty_mb, "with_graph": graph_mb},
        }, indent=2))
    finally:
        harness.stop()
        api.terminate()
        api.wait()


if __name__ == "__main__":
    main()

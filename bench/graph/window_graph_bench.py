"""The code graph benchmark in the program's own window (WebKitGTK under Xvfb), beside the Chromium one.

The API stand-in runs on the port the development build talks to and serves a made-up graph (5,000 nodes and
10,000 edges by default) for the northwind/api service. A script in the page notes when the graph's answer ended,
when the drawing appeared, and the longest gap between animation frames in between; emphasis changes are timed
until their frame is painted; the web process's resident memory is read from /proc on the empty chat screen and
with the graph shown.

With --compare-layout the same graph is also laid out in the window twice more, by the page's own layout in its
worker (what a plain browser runs) and by the program's native `layout_graph` through the bridge, and the hand-over
of the arguments and the answer is timed on its own. With --chromium-reference the Chromium benchmark runs first on
the same graph, and its longest frame while panning and zooming is the reference of the window's. With --pictures
DIR, pictures of the whole graph, of it zoomed in and of a node selected are saved there."""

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
from figures import report_figure  # noqa: E402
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
CLICK_AT = ("const s = " + SURFACE + "; const r = s.getBoundingClientRect(); s.dispatchEvent(new MouseEvent('click', "
            "{ bubbles: true, clientX: r.left + r.width / 2 + DX, clientY: r.top + r.height / 2 + DY }));")
ESCAPE = "document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));"
TYPE = ("const f = document.querySelector('input[aria-label=\"Search nodes\"]'); Object.getOwnPropertyDescriptor("
        "HTMLInputElement.prototype, 'value').set.call(f, TEXT); f.dispatchEvent(new Event('input', { bubbles: true }));")
WHEEL = ("const s = " + SURFACE + "; const r = s.getBoundingClientRect(); s.dispatchEvent(new WheelEvent('wheel', "
         "{ bubbles: true, cancelable: true, deltaY: DELTA, clientX: r.left + r.width / 2, clientY: r.top + r.height / 2 }));")


# Pans and zooms as a person does, by wheel steps and drags, one event per frame for a few seconds, and answers the
# longest gap between frames meanwhile.
PAN_AND_ZOOM = """
const done = arguments[arguments.length - 1];
const s = document.querySelector('.graph-surface'); const r = s.getBoundingClientRect();
const cx = r.left + r.width / 2, cy = r.top + r.height / 2;
let longest = 0, last = 0, step = 0;
const mouse = (target, type, k) => target.dispatchEvent(new MouseEvent(type, { bubbles: true, cancelable: true,
  view: window, button: 0, buttons: type === 'mouseup' ? 0 : 1, clientX: cx + k * 12, clientY: cy + k * 7 }));
const frame = (now) => {
  if (last) longest = Math.max(longest, now - last);
  last = now;
  if (step === 120) return done(longest);
  const phase = step % 40, k = phase - 20;
  if (phase < 20) s.dispatchEvent(new WheelEvent('wheel', { bubbles: true, cancelable: true, clientX: cx, clientY: cy,
                                                          deltaY: phase < 10 ? -100 : 100 }));
  else if (k === 0) mouse(s, 'mousedown', 0);
  else if (k < 19) mouse(window, 'mousemove', k);
  else mouse(window, 'mouseup', k);
  step++;
  requestAnimationFrame(frame);
};
requestAnimationFrame(frame);
"""
# The graph's answer read and turned into the layout's input as the view does, then laid out by the page's worker and
# by the native command through the bridge (the messages the page's transport sends), each timed; the hand-over is
# timed apart, by a request of the same size that the program refuses after reading it (its last edge points past
# the nodes) and by parsing the answer's text.
COMPARE_LAYOUT = """
const done = arguments[arguments.length - 1];
const [graphUrl, workerUrl] = arguments;
const bridge = (id, args) => new Promise((resolve) => {
  const on = (e) => { if (e.source === window && e.data && e.data.type === 'vyre-bridge-reply' && e.data.id === id) {
    window.removeEventListener('message', on); resolve(e.data); } };
  window.addEventListener('message', on);
  window.postMessage({ type: 'vyre-bridge-request', id, command: 'layout_graph', args }, '*');
});
(async () => {
  const answer = await (await fetch(graphUrl)).json();
  const index = new Map(answer.nodes.map((node, at) => [node.id, at]));
  const edges = (answer.links || answer.edges || []).map((e) => [index.get(e.source), index.get(e.target)])
    .filter(([a, b]) => a !== undefined && b !== undefined);
  const n = answer.nodes.length, width = 900, height = 700;
  let started = performance.now();
  const worker = new Worker(workerUrl, { type: 'module' });
  const page = await new Promise((resolve) => { worker.onmessage = (e) => resolve(e.data);
    worker.postMessage({ nodeCount: n, edges, width, height }); });
  const pageMs = performance.now() - started;
  worker.terminate();
  const radii = new Array(n).fill(8);
  started = performance.now();
  const reply = await bridge(2e9, { radii, edges, width, height });
  const parseStarted = performance.now();
  const native = JSON.parse(reply.json);
  const parseMs = performance.now() - parseStarted;
  const nativeMs = performance.now() - started;
  let same = true;
  for (let at = 0; at < n && same; at++) same = native.x[at] === page[2 * at] && native.y[at] === page[2 * at + 1];
  started = performance.now();
  const refused = await bridge(2e9 + 1, { radii, edges: [...edges, [0, n]], width, height });
  const handOverInMs = performance.now() - started;
  done({ pageMs, nativeMs, parseMs, handOverInMs, same, refused: !refused.ok, answerChars: reply.json.length,
         argumentChars: JSON.stringify({ radii, edges }).length });
})().catch((error) => done({ error: String(error) }));
"""


def window_processes(home):
    """This run's program and its WebKit processes, as (pid, name): those whose environment names the harness's home,
    the harness's own WebDriver left out."""
    for pid in (entry for entry in os.listdir("/proc") if entry.isdigit()):
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                if f"HOME={home}".encode() not in environ.read().split(b"\0"):
                    continue
            with open(f"/proc/{pid}/comm") as comm:
                name = comm.read().strip()
        except OSError:
            continue
        if name.startswith(("vyre", "WebKit")) and not name.startswith("WebKitWebDriver"):
            yield pid, name


def kib_field(path, field):
    """A "Field:  N kB" line of a /proc file, in KiB; 0 when the process has gone."""
    try:
        with open(path) as lines:
            return next(int(line.split()[1]) for line in lines if line.startswith(field + ":"))
    except (OSError, StopIteration):
        return 0


def window_pss_mb(home):
    """The proportional memory of the window's processes: the total and each process's share by name."""
    by_process = {}
    for pid, name in window_processes(home):
        by_process[name] = by_process.get(name, 0) + kib_field(f"/proc/{pid}/smaps_rollup", "Pss")
    return round(sum(by_process.values()) / 1024, 1), {name: round(kib / 1024, 1) for name, kib in by_process.items()}


def chromium_reference(nodes, edges):
    """The Chromium benchmark on the same graph (the page's own layout in its worker), as it reports itself."""
    ran = subprocess.run([os.path.join(os.path.dirname(__file__), "run"), "--nodes", str(nodes), "--edges", str(edges)],
                         capture_output=True, text=True, check=True)
    start = 0 if ran.stdout.startswith("{") else ran.stdout.rindex("\n{") + 1
    return json.JSONDecoder().raw_decode(ran.stdout, start)[0]


def web_process_rss_mb(home):
    """The resident memory of the window's web processes."""
    total = sum(kib_field(f"/proc/{pid}/status", "VmRSS") for pid, name in window_processes(home)
                if name.startswith("WebKitWebProces"))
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
    parser.add_argument("--ui-dist-assets", help="the built interface's assets, where the layout worker is")
    parser.add_argument("--nodes", type=int, default=5000)
    parser.add_argument("--edges", type=int, default=10000)
    parser.add_argument("--pictures", help="save pictures of the graph (whole, zoomed in, a node selected) here")
    parser.add_argument("--compare-layout", action="store_true",
                        help="also lay the graph out by the page's worker and by the native command, side by side")
    parser.add_argument("--chromium-reference", action="store_true",
                        help="run the Chromium benchmark first, for the reference of the longest frame")
    args = parser.parse_args()
    chromium = chromium_reference(args.nodes, args.edges) if args.chromium_reference else None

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
        empty_pss_mb, empty_pss_by_process = window_pss_mb(harness.home)

        session.script(MONITOR)
        harness.click("//*[@role='tab' and normalize-space(.)='Graph']")
        wait_until(lambda: session.script("return window.__bench.drawnAt > 0;"), timeout=300, what="the drawn graph")
        time.sleep(0.5)
        drawn = session.script(READ)
        if args.pictures:
            # The whole graph: zoomed out as far as the view goes, then back.
            os.makedirs(args.pictures, exist_ok=True)
            for delta in ("300",) * 6:
                session.async_script(TIMED.replace("ACTION", WHEEL.replace("DELTA", delta)))
            time.sleep(1)
            harness.picture(os.path.join(args.pictures, f"graph-{args.nodes}-whole.png"))
            for delta in ("-300",) * 6:
                session.async_script(TIMED.replace("ACTION", WHEEL.replace("DELTA", delta)))
            time.sleep(0.5)
        pan_and_zoom_ms = session.async_script(PAN_AND_ZOOM)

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
        graph_pss_mb, graph_pss_by_process = window_pss_mb(harness.home)

        if args.pictures:
            harness.click("//input[@aria-label='Search nodes']")
            for _ in range(2):
                session.async_script(TIMED.replace("ACTION", WHEEL.replace("DELTA", "-300")))
            time.sleep(0.5)
            harness.picture(os.path.join(args.pictures, f"graph-{args.nodes}-zoomed-in.png"))
            # Clicks around the middle until one lands on a node and the side panel shows it.
            for step in range(60):
                offset = (step % 8 * 20 - 70, step // 8 * 20 - 70)
                session.async_script(TIMED.replace("ACTION", CLICK_AT.replace("DX", str(offset[0])).replace("DY", str(offset[1]))))
                if session.script("return document.body.innerText.includes('Degree ');"):
                    break
            time.sleep(0.5)
            harness.picture(os.path.join(args.pictures, f"graph-{args.nodes}-selected.png"))

        compared = None
        if args.compare_layout:
            worker = next(name for name in os.listdir(args.ui_dist_assets) if name.startswith("layout.worker"))
            compared = session.async_script(COMPARE_LAYOUT, api_url + "/api/graph/northwind/api/json",
                                            "vyre-app://ui/assets/" + worker)
            if "error" in compared:
                raise RuntimeError("the layout comparison failed: " + compared["error"])

        print(json.dumps({
            "engine": "WebKitGTK (the program's window)",
            "graph": {"nodes": args.nodes, "edges": args.edges},
            "surface": drawn["surface"],
            "layout_and_first_drawing_ms": round(drawn["drawnAt"] - drawn["answeredAt"]),
            "longest_frame_ms": round(drawn["longest"]),
            "emphasis_until_painted_ms": {name: median(values) for name, values in timings.items()}
            | {"worst": round(max(max(values) for values in timings.values()))},
            "web_process_rss_mb": {"empty_chat_screen": empty_mb, "with_graph": graph_mb},
            "window_pss_mb": {"empty_chat_screen": empty_pss_mb, "with_graph": graph_pss_mb,
                              "by_process": {"empty_chat_screen": empty_pss_by_process, "with_graph": graph_pss_by_process}},
            "longest_frame_panning_and_zooming_ms": round(pan_and_zoom_ms),
            "layout_compared": compared,
        }, indent=2))
        size = f"{args.nodes:,} nodes / {args.edges:,} edges"
        report_figure(f"graph (window): layout and first drawing, {size}", round(drawn["drawnAt"] - drawn["answeredAt"]),
                      "ms", goal="≤ 10 s at 50,000 nodes")
        report_figure(f"graph (window): longest frame panning and zooming, {size}", round(pan_and_zoom_ms), "ms",
                      reference=chromium and chromium["longest_frame_panning_and_zooming_ms"],
                      goal="≤ 1.2× Chromium on the page's own layout")
        report_figure(f"graph (window): memory with the graph over none (PSS), {size}",
                      round(graph_pss_mb - empty_pss_mb, 1), "MiB", goal="≤ +150 MiB at 50,000 nodes")
        if compared:
            report_figure(f"graph (window): layout, native ÷ the page's worker, {size}", round(compared["nativeMs"]),
                          "ms", reference=round(compared["pageMs"]), goal="≤ 0.3×",
                          note="same positions" if compared["same"] else "positions differ")
            report_figure(f"graph (window): hand-over of the arguments ({compared['argumentChars']:,} characters)",
                          round(compared["handOverInMs"]), "ms")
            report_figure(f"graph (window): parsing the answer ({compared['answerChars']:,} characters)",
                          round(compared["parseMs"], 1), "ms")
    finally:
        harness.stop()
        api.terminate()
        api.wait()


if __name__ == "__main__":
    main()

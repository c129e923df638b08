"""The bridge's round trip in the program's own window: page -> native command -> page.

A script in the interface page posts requests in the bridge's own message format and times the answers: a sync
command (answered on the main thread), an async one (answered from the worker pool), then 100 async requests in
flight at once, all of which must be answered exactly once. WebKit's page clock ticks in whole milliseconds, so
besides each call's time (good for the tail) the calls are also timed in blocks of 20 in a row, whose average per
call resolves 0.05 ms: the median and 99th percentile of those blocks are the sub-millisecond figures."""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from figures import report_figure  # noqa: E402
from webdriver import DesktopHarness, wait_until  # noqa: E402

ROUND_TRIPS = """
const [calls, done] = [arguments[0], arguments[arguments.length - 1]];
const waiting = new Map();
let nextId = 1e9;
window.addEventListener('message', (event) => {
  const reply = event.data;
  if (event.source !== window || !reply || reply.type !== 'vyre-bridge-reply' || !waiting.has(reply.id)) return;
  const resolve = waiting.get(reply.id);
  waiting.delete(reply.id);
  resolve(reply);
});
const call = (command, args) => new Promise((resolve) => {
  const id = nextId++;
  waiting.set(id, resolve);
  window.postMessage({ type: 'vyre-bridge-request', id, command, args }, '*');
});
const BLOCK = 20;
const percentile = (sorted, share) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))];
const timed = async (command, args) => {
  const each = [];
  const blocks = [];
  let sample = null;
  const started = performance.now();
  let blockStarted = started;
  for (let i = 1; i <= calls; i += 1) {
    const sent = performance.now();
    sample = await call(command, args);
    const now = performance.now();
    each.push(now - sent);
    if (i % BLOCK === 0) {
      blocks.push((now - blockStarted) / BLOCK);
      blockStarted = now;
    }
  }
  const total = performance.now() - started;
  each.sort((a, b) => a - b);
  blocks.sort((a, b) => a - b);
  return { calls, mean_ms: total / calls, block_median_ms: percentile(blocks, 0.5), block_p99_ms: percentile(blocks, 0.99),
           call_p99_ms: percentile(each, 0.99), call_max_ms: each[each.length - 1], sample_answer: sample };
};
(async () => {
  const sync = await timed('get_app_version', {});
  const asynchronous = await timed('verify_sign_in_token', { token: 'not-a-token' });
  const started = performance.now();
  const ids = new Set();
  const burst = await Promise.all(Array.from({ length: 100 }, () => call('verify_sign_in_token', { token: 'x' })));
  burst.forEach((reply) => ids.add(reply.id));
  done({ sync, async: asynchronous,
         in_flight: { sent: 100, answered: burst.length, distinct: ids.size, waiting_after: waiting.size,
                      ms: performance.now() - started },
         clock_resolution_ms: (() => { let a = performance.now(), b; do { b = performance.now(); } while (b === a); return b - a; })() });
})();
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vyre", required=True)
    parser.add_argument("--calls", type=int, default=10000)
    args = parser.parse_args()
    harness = DesktopHarness(args.vyre)
    try:
        session = harness.start()
        session.navigate("vyre-app://ui/login")
        wait_until(lambda: session.script("return document.readyState === 'complete';"), what="the interface page")
        session._call("POST", "/timeouts", {"script": 600000})
        result = session.async_script(ROUND_TRIPS, args.calls)
        print(json.dumps({"engine": "WebKitGTK (the program's window)", **result}, indent=2))
        for kind in ("sync", "async"):
            report_figure(f"bridge: {kind} round trip, median", result[kind]["block_median_ms"], "ms")
            report_figure(f"bridge: {kind} round trip, 99th percentile", result[kind]["call_p99_ms"], "ms")
        report_figure("bridge: 100 async calls in flight, all answered", result["in_flight"]["ms"], "ms")
    finally:
        harness.stop()


if __name__ == "__main__":
    main()

"""Runs every benchmark of the project, one after another, and prints one table of their headline figures.

A benchmark is any `bench/<name>/run` or `bench/<name>/run-<variant>` script (the fuzzing campaign excepted) and
any TypeScript benchmark in `ui/e2e/bench/` that no run script already starts. Each prints its figures as
`figure: {json}` lines (bench/figures.py, ui/e2e/bench/figures.ts); for one that prints none, the numbers of the
last JSON object it prints are taken as they are. The benchmarks' own output goes to stderr as they run.

With --smoke each runs with the tiny sizes below, only to show that it still runs and reports its figures."""

import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from figures import PREFIX  # noqa: E402

UI_BENCH_DIR = os.path.join("ui", "e2e", "bench")
NOT_A_MEASUREMENT = {os.path.join("bench", "fuzz", "run")}
SMOKE_ARGS = {
    os.path.join("bench", "startup", "run"): ["--runs", "1", "--settle", "0.2"],
    os.path.join("bench", "bridge", "run"): ["--calls", "40"],
    os.path.join("bench", "installer", "run"): ["1"],
    os.path.join("bench", "command", "run"): ["--idle-seconds", "1", "--flood-seconds", "1"],
    os.path.join("bench", "command", "run-window"): ["--idle-seconds", "1"],
    os.path.join("bench", "graph", "run"): ["--nodes", "60", "--edges", "120"],
    os.path.join("bench", "graph", "run-window"): ["--nodes", "60", "--edges", "120"],
    os.path.join("bench", "graph", "run-window-50k"): ["--nodes", "60", "--edges", "120"],
    os.path.join("bench", "locations", "run"): ["--servers", "4"],
    os.path.join("bench", "soak", "run"): ["--minutes", "0.3", "--sample-seconds", "10"],
    os.path.join(UI_BENCH_DIR, "paletteBench.ts"): ["--rounds", "1"],
    os.path.join(UI_BENCH_DIR, "chatBench.ts"): ["--lines", "40"],
}


def discover():
    """Benchmarks as (name, command) pairs, the name being the path from the root of the checkout."""
    found = []
    bench = os.path.join(ROOT, "bench")
    run_scripts = []
    for folder in sorted(os.listdir(bench)):
        path = os.path.join(bench, folder)
        if not os.path.isdir(path):
            continue
        for entry in sorted(os.listdir(path)):
            name = os.path.join("bench", folder, entry)
            if (entry == "run" or entry.startswith("run-")) and "." not in entry and name not in NOT_A_MEASUREMENT:
                run_scripts.append(name)
                found.append((name, [os.path.join(ROOT, name)]))
    started_by_scripts = "".join(open(os.path.join(ROOT, name)).read() for name in run_scripts)
    ui_bench = os.path.join(ROOT, UI_BENCH_DIR)
    for entry in sorted(os.listdir(ui_bench)) if os.path.isdir(ui_bench) else []:
        if entry.endswith("Bench.ts") and entry not in started_by_scripts:
            found.append((os.path.join(UI_BENCH_DIR, entry),
                          ["npx", "--prefix", os.path.join(ROOT, "ui"), "vite-node", os.path.join(ui_bench, entry), "--"]))
    return found


def figures_in(output):
    figures = [json.loads(line[len(PREFIX):]) for line in output.splitlines() if line.startswith(PREFIX)]
    return figures or numbers_of_last_json(output)


def numbers_of_last_json(output):
    decoder = json.JSONDecoder()
    last = None
    for at in range(len(output)):
        if output[at] == "{" and (at == 0 or output[at - 1] == "\n"):
            try:
                last = decoder.raw_decode(output, at)[0]
            except ValueError:
                pass
    figures = []

    def walk(value, name):
        if isinstance(value, dict):
            for key, inner in value.items():
                walk(inner, f"{name}.{key}" if name else key)
        elif isinstance(value, (int, float)) and not isinstance(value, bool):
            figures.append({"name": name, "ours": value, "unit": ""})

    walk(last, "")
    return figures


def run(name, command, lock):
    if lock:
        # Benchmarks use the fixed ports of the stand-ins: one at a time across the machine.
        command = ["flock", lock, *command]
    print(f"== {name}", file=sys.stderr, flush=True)
    process = subprocess.Popen(command, cwd=ROOT, stdout=subprocess.PIPE, text=True)
    lines = []
    for line in process.stdout:
        lines.append(line)
        sys.stderr.write(line)
    process.wait()
    return process.returncode, "".join(lines)


def cell(value):
    if value is None:
        return "—"
    if isinstance(value, float):
        return f"{value:.3g}" if abs(value) < 100 else f"{value:.0f}"
    return str(value)


def print_table(rows):
    header = ("benchmark", "figure", "ours", "reference", "ratio", "goal")
    table = [header]
    for name, status, figures in rows:
        if status != 0:
            table.append((name, f"FAILED (exit status {status})", "", "", "", ""))
        elif not figures:
            table.append((name, "printed no figures", "", "", "", ""))
        for figure in figures:
            ours, reference, unit = figure.get("ours"), figure.get("reference"), figure.get("unit") or ""
            ratio = f"{ours / reference:.2f}×" if isinstance(ours, (int, float)) and reference else "—"
            with_unit = (lambda value: f"{cell(value)} {unit}".strip() if value is not None else "—")
            table.append((name, figure["name"], with_unit(ours), with_unit(reference), ratio, figure.get("goal") or "—"))
    widths = [max(len(row[column]) for row in table) for column in range(len(header))]
    for row in table:
        print("  ".join(text.ljust(width) for text, width in zip(row, widths)).rstrip())


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--smoke", action="store_true", help="tiny sizes: only check that each runs and reports")
    parser.add_argument("only", nargs="*", help="run only the benchmarks whose name contains one of these")
    args = parser.parse_args()
    lock = os.environ.get("VYRE_PORTS_LOCK")
    rows = []
    for name, command in discover():
        if args.only and not any(part in name for part in args.only):
            continue
        status, output = run(name, command + (SMOKE_ARGS.get(name, []) if args.smoke else []), lock)
        rows.append((name, status, figures_in(output) if status == 0 else []))
    print_table(rows)
    return 0 if all(status == 0 and figures for _, status, figures in rows) else 1


if __name__ == "__main__":
    sys.exit(main())

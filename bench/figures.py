"""How a benchmark hands its headline figures to bench/run: one line per figure, `figure: ` and a JSON object,
beside whatever else the benchmark prints for people."""

import json

PREFIX = "figure: "


def report_figure(name, ours, unit, reference=None, goal=None, note=None):
    """Prints one figure: ours and, where the benchmark has one, the reference measured in the same run."""
    print(PREFIX + json.dumps({"name": name, "ours": ours, "unit": unit, "reference": reference, "goal": goal,
                               "note": note}, ensure_ascii=False), flush=True)

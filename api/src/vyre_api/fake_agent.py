"""A scripted stand-in for an agent CLI, run inside a tmux pane.

It reads a JSON plan, prints progress over time, edits files of the service's repository and
finally writes its outcome to a result file that the session monitor watches. Every printed line
is also appended to a transcript, so a finished session's output survives its tmux pane.

Modes: "task" (work through the plan's steps), "interactive" (a small prompt loop for terminals),
"flood" (print lines at a fixed rate, for load tests).
"""

from __future__ import annotations

import argparse
import json
import sys
import time
from pathlib import Path


class Agent:
    def __init__(self, plan: dict) -> None:
        self.plan = plan
        self.transcript = Path(plan["transcript"]) if plan.get("transcript") else None

    def say(self, line: str = "") -> None:
        print(line, flush=True)
        if self.transcript:
            with self.transcript.open("a", encoding="utf-8") as handle:
                handle.write(line + "\n")

    def finish(self, status: str, summary: str) -> None:
        result = self.plan.get("result")
        if result:
            tmp = Path(result + ".tmp")
            tmp.write_text(json.dumps({"status": status, "summary": summary}), encoding="utf-8")
            tmp.replace(result)

    def edit(self, edit: dict) -> None:
        repo = Path(self.plan["repo"]).resolve()
        target = (repo / edit["path"]).resolve()
        if repo not in target.parents:
            return
        target.parent.mkdir(parents=True, exist_ok=True)
        if edit.get("replace") is not None:
            target.write_text(edit["replace"], encoding="utf-8")
        else:
            with target.open("a", encoding="utf-8") as handle:
                handle.write(edit.get("append", ""))

    def run_task(self) -> int:
        pause = float(self.plan.get("step_seconds", 1.0))
        self.say(f"╭─ {self.plan.get('provider', 'agent')} · {self.plan.get('model') or 'default model'}")
        self.say(f"│ session {self.plan.get('session_id', '')[:8]} · {self.plan.get('title', '')}")
        self.say("╰─ reading handoff…")
        for step in self.plan.get("steps", []):
            time.sleep(pause)
            if step.get("say"):
                self.say(step["say"])
            if step.get("edit"):
                self.edit(step["edit"])
        outcome = self.plan.get("outcome", "completed")
        if outcome == "hang":
            count = 0
            while True:  # ends only when the service's time box kills the pane
                time.sleep(pause)
                count += 1
                self.say(f"… waiting for the test suite ({count})")
        time.sleep(pause)
        if outcome == "failed":
            self.say("✗ Tests failed: 2 failing, 14 passing. Giving up on this handoff.")
            self.finish("failed", "tests failed")
            return 1
        self.say("✓ Handoff complete. All checks pass.")
        self.finish("completed", "done")
        return 0

    def run_interactive(self) -> int:
        name = self.plan.get("provider", "agent")
        self.say(f"{name} (stand-in) — interactive session in {self.plan.get('workspace', 'general')}")
        self.say("Type a request and press Enter. Ctrl-D ends the session.")
        while True:
            try:
                line = input("> ")
            except EOFError:
                self.say("bye")
                return 0
            if self.transcript:
                with self.transcript.open("a", encoding="utf-8") as handle:
                    handle.write(f"> {line}\n")
            text = line.strip()
            if text:
                self.say(f"● Looking into: {text}")
                self.say("  I would start by reading the relevant files and running the tests.")

    def run_flood(self) -> int:
        rate = max(1.0, float(self.plan.get("rate", 50)))
        duration = float(self.plan.get("seconds", 10))
        self.say(f"flooding the pane with {rate:g} lines/s for {duration:g}s")
        start = time.monotonic()
        count = 0
        while time.monotonic() - start < duration:
            count += 1
            print(f"[{count:07d}] flood line at {time.monotonic() - start:8.3f}s " + "#" * (count % 40), flush=True)
            next_at = start + count / rate
            delay = next_at - time.monotonic()
            if delay > 0:
                time.sleep(delay)
        self.say(f"✓ flood finished: {count} lines")
        self.finish("completed", f"{count} lines")
        return 0


def main(argv: list[str] | None = None) -> int:
    parser = argparse.ArgumentParser(prog="vyre_api.fake_agent")
    parser.add_argument("plan", help="path of the JSON plan")
    args = parser.parse_args(argv)
    plan = json.loads(Path(args.plan).read_text(encoding="utf-8"))
    agent = Agent(plan)
    mode = plan.get("mode", "task")
    try:
        if mode == "interactive":
            return agent.run_interactive()
        if mode == "flood":
            return agent.run_flood()
        return agent.run_task()
    except KeyboardInterrupt:
        return 130


if __name__ == "__main__":
    sys.exit(main())

"""Turns the fixed demo content into real folders, git repositories and records on first start,
and adds synthetic load (many sessions and queue items) on request."""

from __future__ import annotations

import random
import time
from datetime import timedelta
from pathlib import Path

from . import git_repo, seed_data
from .handoffs import PHASES, HandoffStore
from .idgen import uuid_like
from .inbox import Inbox
from .sessions import SessionStore
from .timeutil import iso, now
from .workspaces import Workspaces

NOTIFY_KIND = {"completed": "session_completed", "failed": "session_failed", "timed_out": "session_timed_out"}
SERVICES_WITH_NOTES = {("northwind", "api"), ("northwind", "web"), ("atlas", "gateway")}


def _write_files(base: Path, files: dict[str, str]) -> None:
    for rel, text in files.items():
        target = base / rel
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text, encoding="utf-8")


def build_repositories(workspaces_dir: Path) -> dict[str, Path]:
    """Create every demo workspace folder with one git repository per service."""
    roots: dict[str, Path] = {}
    base_epoch = int(time.time()) - 86400 * 9
    for name, definition in seed_data.WORKSPACES.items():
        root = workspaces_dir / name
        roots[name] = root
        if root.exists():
            continue
        root.mkdir(parents=True)
        for service, files in definition["services"].items():
            repo = root / service
            git_repo.init(repo)
            paths = list(files)
            for index, message in enumerate(seed_data.COMMIT_MESSAGES):
                _write_files(repo, {p: files[p] for i, p in enumerate(paths) if i % len(seed_data.COMMIT_MESSAGES) == index})
                git_repo.commit_all(repo, message, base_epoch + index * 86400 * 2 + 3600 * len(service))
            if (name, service) in SERVICES_WITH_NOTES:
                (repo / "QUENLOR.md").write_text(f"# {service}\n\nConventions for agents.\n", encoding="utf-8")
                git_repo.commit_all(repo, "Add agent notes", base_epoch + 86400 * 8)
            for rel, text in seed_data.STARTING_EDITS.get((name, service), {}).items():
                with (repo / rel).open("a", encoding="utf-8") as handle:
                    handle.write(text)
        if definition["initialized"]:
            config = root / seed_data.CONFIG_REPO
            services = list(definition["services"])
            listed = ", ".join(f'"{s}"' for s in services)
            _write_files(config, {
                ".quenlor.toml": f'name = "{name}"\nservices = [{listed}]\n\n[deploy]\ntarget = "none"\n',
                "GOAL.md": definition.get("goal", f"# {name}\n"),
                "ARCHITECTURE.md": f"# {name} architecture\n\n" + "".join(f"- `{s}/`\n" for s in services),
                "envs/.env.example": "DATABASE_URL=\nJWT_SECRET=\n",
                "envs/.env": "DATABASE_URL=postgres://localhost/demo\n",
            })
            for h in seed_data.HANDOFFS:
                if h["project"] == name:
                    _write_files(config, {f"handoffs/{h['service']}/{h['slug']}.md":
                                          seed_data.handoff_document(h, bool(h["history"]))})
            git_repo.init(config)
            git_repo.commit_all(config, "Workspace configuration", base_epoch)
        else:
            # A workspace root that is itself a git repository with a remote, its project nested inside.
            (root / ".gitignore").write_text("".join(f"{s}/\n" for s in definition["services"]), encoding="utf-8")
            git_repo.init(root)
            git_repo.git(root, "remote", "add", "origin", "git@git.example.com:team/rnd-sandbox.git")
            git_repo.commit_all(root, "Sandbox root", base_epoch)
    return roots


def seed_records(handoffs: HandoffStore, sessions: SessionStore, inbox: Inbox, workspaces: Workspaces,
                 roots: dict[str, Path]) -> None:
    for name, root in roots.items():
        workspaces.register(name, root)
    current = now()
    items = []
    for order, h in enumerate(seed_data.HANDOFFS):
        item = {"id": h["id"], "slug": h["slug"], "title": h["title"], "project": h["project"],
                "service": h["service"], "phase": h["phase"], "tier": h["tier"],
                "blocked_by": h.get("blocked_by"), "run_count": 0, "latest_run": None,
                "content": seed_data.handoff_document(h, bool(h["history"])),
                "created_at": iso(current - timedelta(minutes=2000 - order)), "outcome": h["outcome"],
                "files": [list(f) for f in h["files"]] if h.get("files") is not None else None,
                "mentions": h.get("mentions", []), "serve_terminal": bool(h.get("ttyd"))}
        for index, (status, started_ago, ran) in enumerate(h["history"]):
            session_id = uuid_like("seed", h["id"], index)
            started = current - timedelta(minutes=started_ago)
            completed = started + timedelta(minutes=ran)
            model = seed_data.MODEL_BY_TIER[h["tier"]]
            record = {"session_id": session_id, "status": status, "project": h["project"], "service": h["service"],
                      "model": model, "provider": "claude", "handoff_slugs": [h["slug"]], "handoff_ids": [h["id"]],
                      "started_at": iso(started), "completed_at": iso(completed),
                      "tmux_session": "vyre-" + session_id[:8], "tmux_window": 0, "ttyd_port": 0}
            sessions.add_record(record, seed_data.transcript(h, "claude", model, session_id, status))
            item["run_count"] = index + 1
            item["latest_run"] = session_id
            if status in NOTIFY_KIND:
                inbox.add(NOTIFY_KIND[status], f"Session {status.replace('_', ' ')}: {h['slug']}",
                          f"{h['project']}/{h['service']} · {h['slug']} ended {status}.", h["project"], h["service"],
                          created_at=iso(completed), read=started_ago > 200, respect_config=False)
        items.append(item)
    handoffs.add_many(items)
    for extra in seed_data.INBOX:
        inbox.add(extra["type"], extra["title"], extra["body"], extra["project"], extra["service"],
                  created_at=iso(current - timedelta(minutes=extra["minutes_ago"])), read=extra["read"],
                  respect_config=False)


def seed_synthetic(handoffs: HandoffStore, sessions: SessionStore, session_count: int, queue_count: int,
                   live_share: float = 0.8, seed: int = 42, projects: int = 10) -> dict:
    """Add records without real tmux panes behind them, for load and layout tests."""
    rng = random.Random(seed)
    current = now()
    base = len([h for h in handoffs.all() if h.get("synthetic")])
    items = []
    for n in range(base, base + queue_count):
        items.append({"id": f"load-{n:05d}", "slug": f"load-task-{n:05d}", "title": f"Synthetic task {n}",
                      "project": f"load-{n % projects}", "service": f"svc-{n % 5}", "phase": PHASES[n % len(PHASES)],
                      "tier": ("triage", "simple", "standard", "complex")[n % 4],
                      "blocked_by": f"load-task-{max(0, n - 1):05d}" if PHASES[n % len(PHASES)] == "blocked" else None,
                      "run_count": 0, "latest_run": None, "content": f"# Synthetic task {n}\n\nGenerated load.\n",
                      "created_at": iso(current), "outcome": "completed", "files": [], "synthetic": True})
    for item in items:
        handoffs.add(item, persist=False)
    records = []
    existing = len([r for r in sessions.listing()["active"]]) + len(sessions.listing()["recent"])
    for n in range(session_count):
        live = rng.random() < live_share
        started = current - timedelta(minutes=rng.randint(1, 240))
        session_id = uuid_like("synthetic", existing, n)
        status = "running" if live else rng.choice(["completed", "completed", "failed", "timed_out", "killed"])
        record = {"session_id": session_id, "status": status, "project": f"load-{n % projects}", "service": f"svc-{n % 5}",
                  "model": rng.choice(["Sonnet 4.6", "Opus 4.8", "o3", "2.5 Pro"]), "provider": "claude",
                  "handoff_slugs": [f"load-task-{n:05d}"], "handoff_ids": [], "started_at": iso(started),
                  "tmux_session": "vyre-" + session_id[:8], "tmux_window": 0, "ttyd_port": 0}
        if not live:
            record["completed_at"] = iso(started + timedelta(minutes=rng.randint(1, 30)))
        records.append(record)
    sessions.add_synthetic(records)
    return {"sessions": session_count, "queue": queue_count}

"""The dispatch engine: picks queued handoffs, starts agent sessions for them, and books outcomes."""

from __future__ import annotations

import logging
import threading
from pathlib import Path
from typing import Callable, Optional

from . import jsonfile, seed_data
from .handoffs import HandoffStore
from .idgen import uuid_like
from .inbox import Inbox
from .providers import Providers
from .sessions import SessionStore
from .timeutil import iso, now, parse_iso

log = logging.getLogger("vyre_api")

STAT_FOR_STATUS = {"completed": "total_completed", "failed": "total_failed", "timed_out": "total_timed_out"}
NOTIFY = {"completed": ("session_completed", "Session completed"),
          "failed": ("session_failed", "Session failed"),
          "timed_out": ("session_timed_out", "Session timed out")}


class Orchestrator:
    def __init__(self, state_file: Path, handoffs: HandoffStore, sessions: SessionStore, providers: Providers,
                 inbox: Inbox, service_path: Callable[[str, str], Optional[Path]], *, enabled: bool,
                 interval_seconds: float, max_live: int, step_seconds: float) -> None:
        self._file = state_file
        self.handoffs = handoffs
        self.sessions = sessions
        self.providers = providers
        self.inbox = inbox
        self._service_path = service_path
        self.interval = interval_seconds
        self.max_live = max_live
        self.step_seconds = step_seconds
        self._lock = threading.RLock()
        stored = jsonfile.load(state_file, None)
        self._state = stored or {"enabled": enabled, "stats": {"total_spawned": 0, "total_completed": 0,
                                                               "total_failed": 0, "total_timed_out": 0}}
        self._state["enabled"] = enabled if stored is None else self._state.get("enabled", enabled)
        self._stop = threading.Event()
        self._thread: Optional[threading.Thread] = None
        self.after_spawn: list[Callable[[dict, dict], None]] = []
        sessions.on_finished(self._session_finished)

    def _save(self) -> None:
        jsonfile.save(self._file, self._state)

    # Answers -------------------------------------------------------------------------------

    def state(self) -> dict:
        with self._lock:
            enabled = self._state["enabled"]
            stats = dict(self._state["stats"])
            last = self._state.get("last_cycle_at")
        active = []
        for record in self.sessions.live_records():
            started = parse_iso(record["started_at"]) or now()
            active.append({"session_id": record["session_id"], "project": record["project"],
                           "service": record["service"], "model": record.get("model", ""),
                           "elapsed_min": round((now() - started).total_seconds() / 60, 1),
                           "handoff_slugs": record.get("handoff_slugs", [])})
        active.sort(key=lambda a: -a["elapsed_min"])
        return {"enabled": enabled, "active": active, "stats": stats, "interval_seconds": self.interval,
                "max_concurrent": self.max_live, "last_cycle_at": last}

    def set_enabled(self, enabled: bool) -> dict:
        with self._lock:
            self._state["enabled"] = enabled
            self._save()
        return self.state()

    # Dispatch ------------------------------------------------------------------------------

    def cycle(self) -> list[str]:
        """One scan: start sessions for queued handoffs while there is room, one per service."""
        spawned: list[str] = []
        with self._lock:
            self._state["last_cycle_at"] = iso()
            live = [r for r in self.sessions.live_records() if not r.get("synthetic")]
            busy = {(r["project"], r["service"]) for r in live}
            for item in self.handoffs.all():
                if len(live) + len(spawned) >= self.max_live:
                    break
                if item["phase"] != "queued" or (item["project"], item["service"]) in busy:
                    continue
                if item.get("synthetic"):
                    continue
                record = self.spawn(item)
                if record:
                    spawned.append(record["session_id"])
                    busy.add((item["project"], item["service"]))
            self._save()
        return spawned

    def spawn(self, item: dict) -> Optional[dict]:
        cwd = self._service_path(item["project"], item["service"])
        provider = self.providers.pick_cli("auto")
        if cwd is None or provider is None:
            return None
        run = int(item.get("run_count", 0)) + 1
        session_id = uuid_like("session", item["id"], run)
        model = seed_data.MODEL_BY_TIER.get(item.get("tier") or "", "Sonnet 4.6")
        definition = {**item, "files": [tuple(f) for f in item["files"]] if item.get("files") is not None else None}
        plan = {"mode": "task", "title": item["slug"], "repo": str(cwd), "step_seconds": self.step_seconds,
                "outcome": item.get("outcome", "completed"), "steps": seed_data.agent_steps(definition, provider)}
        record = self.sessions.start(session_id, item["project"], item["service"], provider, model,
                                     [item["slug"]], [item["id"]], plan, cwd)
        self.handoffs.update(item["id"], phase="running", run_count=run, latest_run=session_id)
        with self._lock:
            self._state["stats"]["total_spawned"] += 1
            self._save()
        for hook in self.after_spawn:
            hook(item, record)
        return record

    def requeue(self, session: dict) -> list[str]:
        """A failed or timed-out session is restarted: its handoffs go back to the queue and run again."""
        started = []
        for handoff_id in session.get("handoff_ids", []):
            item = self.handoffs.update(handoff_id, phase="queued")
            if item is None:
                continue
            busy = any(r["project"] == item["project"] and r["service"] == item["service"]
                       for r in self.sessions.live_records())
            if not busy:
                record = self.spawn(item)
                if record:
                    started.append(record["session_id"])
        return started

    def _session_finished(self, session: dict) -> None:
        status = session["status"]
        with self._lock:
            stat = STAT_FOR_STATUS.get(status)
            if stat:
                self._state["stats"][stat] += 1
                self._save()
        for handoff_id in session.get("handoff_ids", []):
            item = self.handoffs.get(handoff_id)
            if item is None or item.get("latest_run") != session["session_id"]:
                continue
            if status == "completed":
                self.handoffs.update(handoff_id, phase="done")
                self.handoffs.unblock_after(item["project"], item["slug"])
            else:
                self.handoffs.update(handoff_id, phase="failed")
        if status in NOTIFY:
            kind, title = NOTIFY[status]
            slug = (session.get("handoff_slugs") or [session["session_id"][:8]])[0]
            self.inbox.add(kind, f"{title}: {slug}", f"{session['project']}/{session['service']} · {slug} "
                           f"({session.get('provider', '')} {session.get('model', '')}) ended {status}.",
                           session["project"], session["service"])

    # Background loop -----------------------------------------------------------------------

    def start(self) -> None:
        self._thread = threading.Thread(target=self._loop, name="orchestrator", daemon=True)
        self._thread.start()

    def _loop(self) -> None:
        while not self._stop.wait(self.interval):
            with self._lock:
                enabled = self._state["enabled"]
            if enabled:
                try:
                    self.cycle()
                except Exception:
                    log.exception("orchestrator cycle")

    def stop(self) -> None:
        self._stop.set()
        if self._thread:
            self._thread.join(timeout=2)

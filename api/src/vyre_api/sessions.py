"""Agent sessions: records, their tmux panes, and the monitor that follows each run to its end."""

from __future__ import annotations

import json
import logging
import shutil
import threading
import time
from pathlib import Path
from typing import Callable, Optional

from . import agent_launcher, jsonfile
from .idgen import uuid_like
from .timeutil import iso, now, parse_iso
from .tmux import Tmux, safe_session_name

log = logging.getLogger("vyre_api")

LIVE = ("spawning", "running")
FINISHED = ("completed", "failed", "timed_out", "killed")
RECENT_LIMIT = 200

Listener = Callable[[dict], None]


def is_live(record: dict) -> bool:
    return record.get("status") in LIVE


PUBLIC_FIELDS = ("session_id", "status", "project", "service", "model", "provider", "handoff_slugs",
                 "started_at", "completed_at", "tmux_session", "tmux_window", "ttyd_port")


class SessionStore:
    def __init__(self, tmux: Tmux, state_file: Path, sessions_dir: Path, timebox_seconds: float) -> None:
        self.tmux = tmux
        self._file = state_file
        self._dir = sessions_dir
        self.timebox_seconds = timebox_seconds
        self._lock = threading.RLock()
        self._records: dict[str, dict] = {}
        self._finished_listeners: list[Listener] = []
        self._stop = threading.Event()
        self._monitor: Optional[threading.Thread] = None
        self._flood_count = 0
        self._finishing: set[str] = set()
        for record in jsonfile.load(state_file, []):
            if is_live(record):  # its tmux server went away with the previous run
                record.update(status="killed", completed_at=record.get("completed_at") or iso())
            self._records[record["session_id"]] = record

    # Persistence and listeners -------------------------------------------------------------

    def _save(self) -> None:
        jsonfile.save(self._file, [r for r in self._records.values() if not r.get("synthetic")])

    def on_finished(self, listener: Listener) -> None:
        self._finished_listeners.append(listener)

    def _finish(self, session_id: str, status: str) -> Optional[dict]:
        # Listeners (queue phases, stats, inbox) run before the new status is visible, so a client that
        # sees the session finished also sees its effects.
        with self._lock:
            record = self._records.get(session_id)
            if record is None or not is_live(record) or session_id in self._finishing:
                return None
            self._finishing.add(session_id)
            snapshot = {**record, "status": status, "completed_at": iso()}
        try:
            if not snapshot.get("synthetic"):
                self.tmux.kill_session(snapshot["tmux_session"])
            for listener in self._finished_listeners:
                try:
                    listener(snapshot)
                except Exception:
                    log.exception("session listener failed")
        finally:
            with self._lock:
                self._finishing.discard(session_id)
                if session_id in self._records:
                    self._records[session_id].update(status=status, completed_at=snapshot["completed_at"])
                    if not snapshot.get("synthetic"):
                        self._save()
        return snapshot

    # Creation ------------------------------------------------------------------------------

    def session_dir(self, session_id: str) -> Path:
        return self._dir / safe_session_name(session_id)

    def add_record(self, record: dict, transcript: str | None = None) -> dict:
        """Store a record made elsewhere (seeded history or synthetic load)."""
        with self._lock:
            self._records[record["session_id"]] = record
            if transcript is not None:
                folder = self.session_dir(record["session_id"])
                folder.mkdir(parents=True, exist_ok=True)
                (folder / "transcript.log").write_text(transcript, encoding="utf-8")
            if not record.get("synthetic"):
                self._save()
        return record

    def add_synthetic(self, records: list[dict]) -> None:
        with self._lock:
            for record in records:
                record["synthetic"] = True
                self._records[record["session_id"]] = record

    def start(self, session_id: str, project: str, service: str, provider: str, model: str,
              handoff_slugs: list[str], handoff_ids: list[str], plan: dict, cwd: Path) -> dict:
        folder = self.session_dir(session_id)
        if folder.exists():
            shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        tmux_name = "vyre-" + session_id[:8]
        record = {"session_id": session_id, "status": "spawning", "project": project, "service": service,
                  "model": model, "provider": provider, "handoff_slugs": handoff_slugs,
                  "handoff_ids": handoff_ids, "started_at": iso(), "tmux_session": tmux_name,
                  "tmux_window": 0, "ttyd_port": 0, "launching": True}
        plan = {**plan, "session_id": session_id, "provider": provider, "model": model,
                "transcript": str(folder / "transcript.log"), "result": str(folder / "result.json")}
        with self._lock:
            self._records[session_id] = record
            self._save()
        try:
            agent_launcher.launch(self.tmux, tmux_name, plan, folder / "plan.json", cwd)
        except Exception as exc:
            (folder / "transcript.log").write_text(f"failed to start agent: {exc}\n", encoding="utf-8")
            self._finish(session_id, "failed")
        with self._lock:
            record.pop("launching", None)
        return self.public(record)

    def start_flood(self, rate: float, seconds: float, cwd: Path) -> dict:
        with self._lock:
            self._flood_count += 1
            number = self._flood_count
        session_id = uuid_like("flood", number, time.time_ns())
        plan = {"mode": "flood", "rate": rate, "seconds": seconds, "title": f"flood {rate:g}/s"}
        return self.start(session_id, "load", "flood", "claude", "", [f"flood-{number}"], [], plan, cwd)

    # Reading -------------------------------------------------------------------------------

    def get(self, session_id: str) -> Optional[dict]:
        with self._lock:
            record = self._records.get(session_id)
            return dict(record) if record else None

    def public(self, record: dict) -> dict:
        answer = {k: record.get(k) for k in PUBLIC_FIELDS if k in record}
        answer.setdefault("model", "")
        answer["ttyd_port"] = record.get("ttyd_port") or 0
        if not record.get("completed_at"):
            answer.pop("completed_at", None)
        return answer

    def listing(self) -> dict:
        with self._lock:
            records = list(self._records.values())
        active = sorted((r for r in records if is_live(r)), key=lambda r: r["started_at"], reverse=True)
        recent = sorted((r for r in records if not is_live(r)),
                        key=lambda r: r.get("completed_at") or r["started_at"], reverse=True)[:RECENT_LIMIT]
        return {"active": [self.public(r) for r in active], "recent": [self.public(r) for r in recent]}

    def live_records(self) -> list[dict]:
        with self._lock:
            return [dict(r) for r in self._records.values() if is_live(r)]

    def transcript(self, session_id: str) -> str:
        try:
            return (self.session_dir(session_id) / "transcript.log").read_text(encoding="utf-8", errors="replace")
        except OSError:
            return ""

    def pane(self, session_id: str) -> Optional[str]:
        record = self.get(session_id)
        if record is None:
            return None
        if record.get("synthetic"):
            return synthetic_pane(record)
        if is_live(record):
            captured = self.tmux.capture(record["tmux_session"], history=500)
            if captured is not None:
                return captured
        return self.transcript(session_id)

    def set_ttyd_port(self, session_id: str, port: int) -> None:
        with self._lock:
            if session_id in self._records:
                self._records[session_id]["ttyd_port"] = port
                self._save()

    # Actions -------------------------------------------------------------------------------

    def kill(self, session_id: str) -> Optional[dict]:
        record = self.get(session_id)
        if record is None:
            return None
        if is_live(record):
            if not record.get("synthetic"):
                self.tmux.kill_session(record["tmux_session"])
                folder = self.session_dir(session_id)
                with (folder / "transcript.log").open("a", encoding="utf-8") as handle:
                    handle.write("^C\nSession killed.\n")
            return self._finish(session_id, "killed")
        return record

    def remove(self, session_id: str) -> Optional[dict]:
        with self._lock:
            record = self._records.pop(session_id, None)
            if record is None:
                return None
            self._save()
        shutil.rmtree(self.session_dir(session_id), ignore_errors=True)
        return record

    # Monitor -------------------------------------------------------------------------------

    def start_monitor(self, interval: float = 0.3) -> None:
        self._monitor = threading.Thread(target=self._watch, args=(interval,), name="session-monitor", daemon=True)
        self._monitor.start()

    def _watch(self, interval: float) -> None:
        while not self._stop.wait(interval):
            try:
                self.check_once()
            except Exception:
                log.exception("session monitor")

    def check_once(self) -> None:
        alive = set(self.tmux.list_sessions())
        for record in self.live_records():
            if record.get("synthetic") or record.get("launching"):
                continue
            session_id = record["session_id"]
            folder = self.session_dir(session_id)
            result = folder / "result.json"
            if result.exists():
                try:
                    status = json.loads(result.read_text(encoding="utf-8")).get("status", "failed")
                except (OSError, ValueError):
                    status = "failed"
                self._finish(session_id, status if status in FINISHED else "failed")
                continue
            if record["status"] == "spawning" and (folder / "transcript.log").exists():
                with self._lock:
                    if self._records.get(session_id, {}).get("status") == "spawning":
                        self._records[session_id]["status"] = "running"
                        self._save()
            started = parse_iso(record["started_at"])
            if started and (now() - started).total_seconds() > self.timebox_seconds:
                with (folder / "transcript.log").open("a", encoding="utf-8") as handle:
                    handle.write("⏱ Session exceeded its time box and was stopped.\n")
                self._finish(session_id, "timed_out")
                continue
            if record["tmux_session"] not in alive and not self.tmux.has_session(record["tmux_session"]):
                # The pane vanished without an outcome: the agent crashed.
                if not result.exists():
                    self._finish(session_id, "failed")

    def stop(self) -> None:
        self._stop.set()
        if self._monitor:
            self._monitor.join(timeout=2)
        with self._lock:
            for record in self._records.values():
                if is_live(record) and not record.get("synthetic"):
                    record.update(status="killed", completed_at=iso())
            self._save()


def synthetic_pane(record: dict) -> str:
    """Pane text of a record without a real tmux pane behind it; it grows while the record is live."""
    slug = (record.get("handoff_slugs") or ["task"])[0]
    lines = [f"╭─ {record.get('provider') or 'claude'} · {record.get('model') or 'default model'}",
             f"│ session {record['session_id'][:8]} · {slug}", "╰─ reading handoff…"]
    started = parse_iso(record.get("started_at", "")) or now()
    end = parse_iso(record.get("completed_at") or "") or now()
    ticks = max(0, int((end - started).total_seconds() // 2)) % 400
    lines += [f"● step {i + 1}: working on {slug}" for i in range(min(ticks, 40))]
    if ticks > 40:
        lines.append(f"… {ticks - 40} more steps")
    if not is_live(record):
        lines.append(f"session {record['status']}")
    return "\n".join(lines) + "\n"

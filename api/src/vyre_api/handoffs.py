"""The handoff queue: one record per handoff document, with its phase and run history."""

from __future__ import annotations

import threading
from pathlib import Path
from typing import Callable, Optional

from . import jsonfile

PHASES = ("queued", "blocked", "running", "done", "failed")

SessionLookup = Callable[[str], Optional[dict]]


class HandoffStore:
    def __init__(self, state_file: Path) -> None:
        self._file = state_file
        self._lock = threading.RLock()
        self._items: dict[str, dict] = {}
        self.session_lookup: SessionLookup = lambda _sid: None
        for item in jsonfile.load(state_file, []):
            self._items[item["id"]] = item

    def _save(self) -> None:
        jsonfile.save(self._file, [i for i in self._items.values() if not i.get("synthetic")])

    def is_empty(self) -> bool:
        with self._lock:
            return not self._items

    def add(self, item: dict, persist: bool = True) -> None:
        with self._lock:
            self._items[item["id"]] = item
            if persist:
                self._save()

    def add_many(self, items: list[dict]) -> None:
        with self._lock:
            for item in items:
                self._items[item["id"]] = item
            self._save()

    def get(self, handoff_id: str) -> Optional[dict]:
        with self._lock:
            item = self._items.get(handoff_id)
            return dict(item) if item else None

    def all(self) -> list[dict]:
        with self._lock:
            return [dict(i) for i in self._items.values()]

    def update(self, handoff_id: str, **fields) -> Optional[dict]:
        with self._lock:
            item = self._items.get(handoff_id)
            if item is None:
                return None
            item.update(fields)
            if not item.get("synthetic"):
                self._save()
            return dict(item)

    def remove(self, handoff_ids: list[str]) -> list[dict]:
        with self._lock:
            removed = [self._items.pop(i) for i in handoff_ids if i in self._items]
            if removed:
                self._save()
            return removed

    def unblock_after(self, project: str, slug: str) -> list[str]:
        """Handoffs of the project that waited on `slug` become queued."""
        with self._lock:
            freed = [i["id"] for i in self._items.values()
                     if i["project"] == project and i["phase"] == "blocked" and i.get("blocked_by") == slug]
            for handoff_id in freed:
                self._items[handoff_id]["phase"] = "queued"
            if freed:
                self._save()
            return freed

    # Answers -------------------------------------------------------------------------------

    def queue_item(self, item: dict) -> dict:
        latest = None
        if item.get("latest_run"):
            session = self.session_lookup(item["latest_run"])
            latest = {"session_id": item["latest_run"]}
            if session:
                latest.update(status=session["status"], started_at=session["started_at"],
                              completed_at=session.get("completed_at"))
        answer = {key: item.get(key) for key in ("id", "slug", "title", "project", "service", "phase", "tier",
                                                 "run_count", "created_at")}
        if item.get("blocked_by"):
            answer["blocked_by"] = item["blocked_by"]
        answer["latest_run"] = latest
        return answer

    def query(self, project: str = "", service: str = "", phase: str = "", text: str = "") -> list[dict]:
        needle = text.lower()
        with self._lock:
            items = list(self._items.values())
        kept = []
        for item in items:
            if project and item["project"] != project:
                continue
            if service and item["service"] != service:
                continue
            if phase and item["phase"] != phase:
                continue
            if needle and not any(needle in str(item.get(k, "")).lower()
                                  for k in ("slug", "title", "project", "service", "id")):
                continue
            kept.append(self.queue_item(item))
        return kept

    def detail(self, handoff_id: str) -> Optional[dict]:
        item = self.get(handoff_id)
        if item is None:
            return None
        answer = self.queue_item(item)
        answer["content"] = item.get("content", "")
        answer["run_count"] = item.get("run_count", 0)
        return answer

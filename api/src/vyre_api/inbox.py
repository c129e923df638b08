"""Service notifications (the inbox) and which event kinds raise them."""

from __future__ import annotations

import threading
from pathlib import Path
from typing import Optional

from . import jsonfile
from .timeutil import iso

DEFAULT_CONFIG = {
    "session_completed": {"ui": True, "tg": False},
    "session_failed": {"ui": True, "tg": True},
}

# The configuration switch that governs each notification kind.
CONFIG_KEY = {"session_completed": "session_completed", "session_failed": "session_failed",
              "session_timed_out": "session_failed", "daily_summary": "daily_summary"}


class Inbox:
    def __init__(self, state_dir: Path) -> None:
        self._items_file = state_dir / "inbox.json"
        self._config_file = state_dir / "notifications.json"
        self._lock = threading.Lock()
        stored = jsonfile.load(self._items_file, {"next_id": 1, "items": []})
        self._next_id = stored.get("next_id", 1)
        self._items: list[dict] = stored.get("items", [])
        self._config: dict = jsonfile.load(self._config_file, None) or dict(DEFAULT_CONFIG)

    def _save(self) -> None:
        jsonfile.save(self._items_file, {"next_id": self._next_id, "items": self._items})

    def is_empty(self) -> bool:
        with self._lock:
            return not self._items and self._next_id == 1

    def add(self, kind: str, title: str, body: str, project: str = "", service: str = "",
            created_at: str | None = None, read: bool = False, respect_config: bool = True) -> Optional[dict]:
        with self._lock:
            if respect_config:
                flags = self._config.get(CONFIG_KEY.get(kind, kind), {})
                if not flags.get("ui"):
                    return None
            item = {"id": self._next_id, "type": kind, "title": title, "body": body, "project": project,
                    "service": service, "created_at": created_at or iso(), "read": read}
            self._next_id += 1
            self._items.append(item)
            self._save()
            return dict(item)

    def listing(self) -> dict:
        with self._lock:
            items = sorted(self._items, key=lambda i: (i["created_at"], i["id"]), reverse=True)
            return {"items": [dict(i) for i in items], "unread": sum(1 for i in items if not i["read"])}

    def get(self, item_id: str) -> Optional[dict]:
        with self._lock:
            for item in self._items:
                if str(item["id"]) == str(item_id):
                    return dict(item)
        return None

    def mark_read(self, ids: list) -> int:
        wanted = {str(i) for i in ids}
        with self._lock:
            count = 0
            for item in self._items:
                if str(item["id"]) in wanted and not item["read"]:
                    item["read"] = True
                    count += 1
            self._save()
            return count

    def mark_all_read(self) -> int:
        return self.mark_read([i["id"] for i in self._items])

    def delete(self, item_id: str) -> bool:
        with self._lock:
            before = len(self._items)
            self._items = [i for i in self._items if str(i["id"]) != str(item_id)]
            self._save()
            return len(self._items) < before

    def clear(self) -> None:
        with self._lock:
            self._items = []
            self._save()

    def config(self) -> dict:
        with self._lock:
            return {k: dict(v) for k, v in self._config.items()}

    def set_config(self, config: dict) -> dict:
        cleaned = {}
        for kind, flags in config.items():
            if isinstance(flags, dict):
                cleaned[str(kind)] = {"ui": bool(flags.get("ui")), "tg": bool(flags.get("tg")),
                                      **{k: v for k, v in flags.items() if k not in ("ui", "tg")}}
        with self._lock:
            self._config = cleaned
            jsonfile.save(self._config_file, cleaned)
        return self.config()

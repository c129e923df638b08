"""Injected faults: answer chosen paths with a chosen status, after an optional delay."""

from __future__ import annotations

import threading
import time
from typing import Optional

from .http_types import HttpError, Request, Response, json_response

ADMIN_PREFIX = "/__standin"


def _normal(path: str) -> str:
    return path.rstrip("/") or "/"


class Faults:
    def __init__(self, initial: list | None = None) -> None:
        self._lock = threading.Lock()
        self._rules: list[dict] = []
        for rule in initial or []:
            try:
                self.add(rule)
            except HttpError:
                pass

    def add(self, rule: dict) -> dict:
        path = rule.get("path")
        if not isinstance(path, str) or not path.startswith("/"):
            raise HttpError(400, "path must start with /")
        status = rule.get("status")
        delay = float(rule.get("delay_ms", 0) or 0)
        if status is not None and not (isinstance(status, int) and 100 <= status <= 599):
            raise HttpError(400, "status must be an HTTP status code")
        if status is None and delay <= 0:
            raise HttpError(400, "give a status, a delay_ms, or both")
        clean = {"path": path, "method": (rule.get("method") or "").upper(), "status": status, "delay_ms": delay,
                 "times": int(rule["times"]) if rule.get("times") is not None else None}
        with self._lock:
            self._rules.append(clean)
        return dict(clean)

    def rules(self) -> list[dict]:
        with self._lock:
            return [dict(r) for r in self._rules]

    def clear(self) -> None:
        with self._lock:
            self._rules.clear()

    def _take(self, request: Request) -> Optional[dict]:
        path = _normal(request.path)
        with self._lock:
            for rule in self._rules:
                pattern = rule["path"]
                hit = path.startswith(pattern[:-1]) if pattern.endswith("*") else path == _normal(pattern)
                if not hit or (rule["method"] and rule["method"] != request.method):
                    continue
                if rule["times"] is not None:
                    rule["times"] -= 1
                    if rule["times"] <= 0:
                        self._rules.remove(rule)
                return dict(rule)
        return None

    def pre_hook(self, request: Request) -> Optional[Response]:
        if request.path.startswith(ADMIN_PREFIX):
            return None
        rule = self._take(request)
        if rule is None:
            return None
        if rule["delay_ms"] > 0:
            time.sleep(rule["delay_ms"] / 1000)
        if rule["status"] is None:
            return None
        return json_response({"detail": f"Injected fault: {rule['status']}"}, rule["status"])

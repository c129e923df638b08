"""Agent providers of this location: detection, on/off, default model and escalation order."""

from __future__ import annotations

import os
import socket
import threading
from pathlib import Path
from typing import Optional

from . import jsonfile

CATALOGUE = [
    {"id": "claude", "name": "Claude", "vendor": "Anthropic", "cli": "claude", "auth": "cli",
     "models": ["Opus 4.8", "Opus 4.7", "Opus 4.6", "Sonnet 4.6", "Haiku 4.5"], "version": "2.1.4"},
    {"id": "codex", "name": "Codex", "vendor": "OpenAI", "cli": "codex", "auth": "cli",
     "models": ["o3", "o4-mini", "gpt-5.5", "gpt-5.4", "gpt-5.4-mini", "codex-1"], "version": "0.48.0"},
    {"id": "gemini", "name": "Gemini", "vendor": "Google", "cli": "gemini", "auth": "cli",
     "models": ["2.5 Pro", "2.5 Flash", "2.5 Flash Lite"], "version": "0.9.2"},
    {"id": "antigravity", "name": "Antigravity", "vendor": "Google", "cli": "agy", "auth": "cli",
     "models": ["2.5 Pro", "2.5 Flash"], "version": "1.0.3"},
    {"id": "copilot", "name": "Copilot", "vendor": "GitHub", "cli": "copilot", "auth": "cli",
     "models": ["GPT-4.1", "Claude 3.5 Sonnet", "Gemini 2.0 Flash"], "version": "0.0.340"},
    {"id": "openrouter", "name": "OpenRouter", "vendor": "OpenRouter", "cli": "", "auth": "api-key",
     "models": ["auto", "llama-4-scout", "gemma-3"]},
    {"id": "local", "name": "Local models", "vendor": "Ollama", "cli": "ollama", "auth": "local",
     "models": ["minicpm5-1b", "llama-3.3", "codellama"], "version": "0.12.1", "path": "/usr/local/bin/ollama"},
]

# Which tools this stand-in pretends to find (overridable with VYRE_STANDIN_CLIS="claude,codex").
DEFAULT_DETECTED = ("claude", "codex", "gemini", "local")


class Providers:
    def __init__(self, state_file: Path) -> None:
        self._file = state_file
        self._lock = threading.Lock()
        override = os.environ.get("VYRE_STANDIN_CLIS")
        self.detectable = set(DEFAULT_DETECTED if override is None else
                              [p.strip() for p in override.split(",") if p.strip()])
        stored = jsonfile.load(state_file, {})
        self._settings: dict[str, dict] = stored.get("settings", {})
        self._order: list[str] = stored.get("order") or [p["id"] for p in CATALOGUE]
        self._detected: dict[str, bool] = stored.get("detected", {})
        for entry in CATALOGUE:
            self._order += [] if entry["id"] in self._order else [entry["id"]]

    def _save(self) -> None:
        jsonfile.save(self._file, {"settings": self._settings, "order": self._order, "detected": self._detected})

    def _entry(self, provider_id: str) -> Optional[dict]:
        return next((p for p in CATALOGUE if p["id"] == provider_id), None)

    def _record(self, entry: dict) -> dict:
        pid = entry["id"]
        detected = self._detected.get(pid, pid in self.detectable)
        settings = self._settings.get(pid, {})
        record = {k: v for k, v in entry.items() if k not in ("version", "path")}
        record.update(detected=detected, enabled=settings.get("enabled", detected),
                      default_model=settings.get("default_model", "auto"),
                      priority=self._order.index(pid) + 1)
        if pid == "openrouter":
            record["configured"] = bool(os.environ.get("OPENROUTER_API_KEY"))
        if detected:
            record.update({k: entry[k] for k in ("version", "path") if k in entry})
        return record

    def listing(self) -> list[dict]:
        with self._lock:
            return [self._record(self._entry(pid)) for pid in self._order if self._entry(pid)]

    def detect(self, provider_id: str) -> Optional[dict]:
        entry = self._entry(provider_id)
        if entry is None:
            return None
        with self._lock:
            self._detected[provider_id] = provider_id in self.detectable
            self._save()
            record = self._record(entry)
        return {k: record[k] for k in ("id", "detected", "version", "path") if k in record}

    def save(self, provider_id: str, fields: dict) -> Optional[dict]:
        entry = self._entry(provider_id)
        if entry is None:
            return None
        with self._lock:
            settings = self._settings.setdefault(provider_id, {})
            if "enabled" in fields:
                settings["enabled"] = bool(fields["enabled"])
            if "default_model" in fields and isinstance(fields["default_model"], str):
                settings["default_model"] = fields["default_model"]
            self._save()
            return self._record(entry)

    def set_priorities(self, priorities: dict) -> list[str]:
        with self._lock:
            ranked = sorted((int(pos), pid) for pid, pos in priorities.items()
                            if self._entry(pid) and isinstance(pos, (int, float, str)) and str(pos).lstrip("-").isdigit())
            head = [pid for _, pid in ranked]
            self._order = head + [pid for pid in self._order if pid not in head]
            self._save()
            return list(self._order)

    def pick_cli(self, wanted: str = "auto") -> Optional[str]:
        """The provider an agent session runs with: the wanted one, or the first usable in escalation order."""
        usable = [p for p in self.listing() if p["auth"] == "cli" and p["detected"] and p["enabled"]]
        if wanted and wanted != "auto":
            return wanted if any(p["id"] == wanted for p in usable) else None
        return usable[0]["id"] if usable else None

    def location_self(self, identity: str) -> dict:
        name = os.environ.get("VYRE_STANDIN_LOCATION_NAME") or socket.gethostname() or "this machine"
        clis = [{"id": p["id"], "name": p["name"], "detected": p["detected"]}
                for p in self.listing() if p["auth"] == "cli"]
        return {"name": name, "identity": identity, "clis": clis}

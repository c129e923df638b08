"""Interactive agent terminals opened from the command bar: one tmux session and web terminal per key."""

from __future__ import annotations

import threading
from pathlib import Path
from typing import Callable, Optional

from . import agent_launcher
from .providers import Providers
from .tmux import Tmux, TmuxError, safe_session_name
from .web_terminal import WebTerminals


class Terminals:
    def __init__(self, tmux: Tmux, web: WebTerminals, providers: Providers,
                 workspace_root: Callable[[str], Optional[Path]], scratch_dir: Path) -> None:
        self.tmux = tmux
        self.web = web
        self.providers = providers
        self._workspace_root = workspace_root
        self._scratch = scratch_dir
        self._lock = threading.Lock()
        self._open: dict[str, dict] = {}

    def open(self, workspace: str, provider: str) -> tuple[int, dict]:
        workspace = (workspace or "general").strip() or "general"
        if workspace == "general":
            cwd = self._scratch / "general"
            cwd.mkdir(parents=True, exist_ok=True)
        else:
            cwd = self._workspace_root(workspace)
            if cwd is None:
                return 404, {"error": f"Unknown workspace: {workspace}"}
        chosen = self.providers.pick_cli(provider or "auto")
        if chosen is None:
            wanted = provider if provider and provider != "auto" else "any agent CLI"
            return 400, {"error": f"Provider not available on this location: {wanted}"}
        key = f"{workspace}:{chosen}"
        with self._lock:
            entry = self._open.get(key)
            if entry and self.tmux.has_session(entry["tmux"]):
                return 200, {**entry, "port": self.web.start(entry["tmux"]).port}
            tmux_name = "term-" + safe_session_name(f"{workspace}-{chosen}")
            self.tmux.kill_session(tmux_name)
            plan = {"mode": "interactive", "provider": chosen, "workspace": workspace,
                    "transcript": str(self._scratch / f"{tmux_name}.log")}
            try:
                agent_launcher.launch(self.tmux, tmux_name, plan, self._scratch / f"{tmux_name}.json", cwd)
            except TmuxError as exc:
                return 500, {"error": f"Could not start the terminal: {exc}"}
            port = self.web.start(tmux_name, writable=True).port
            entry = {"key": key, "port": port, "tmux": tmux_name, "provider": chosen, "workspace": workspace}
            self._open[key] = entry
            return 200, dict(entry)

    def get(self, key: str) -> Optional[dict]:
        with self._lock:
            entry = self._open.get(key)
            return dict(entry) if entry else None

    def close(self, key: str) -> bool:
        with self._lock:
            entry = self._open.pop(key, None)
        if entry is None:
            return False
        self.web.stop(entry["tmux"])
        self.tmux.kill_session(entry["tmux"])
        return True

    def type_text(self, key: str, text: str) -> bool:
        entry = self.get(key)
        if entry is None:
            return False
        self.tmux.send_text(entry["tmux"], text)
        return True

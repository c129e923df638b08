"""Starts the scripted fake agent inside a tmux session, from a source folder or a packed archive."""

from __future__ import annotations

import json
import os
import sys
from pathlib import Path

from .tmux import Tmux


def package_root() -> str:
    """The sys.path entry that holds this package: a folder, or the zip archive itself."""
    origin = __spec__.origin if __spec__ and __spec__.origin else ""
    return os.path.dirname(os.path.dirname(os.path.abspath(origin)))


def launch(tmux: Tmux, tmux_name: str, plan: dict, plan_path: Path, cwd: Path) -> None:
    plan_path.parent.mkdir(parents=True, exist_ok=True)
    plan_path.write_text(json.dumps(plan), encoding="utf-8")
    env = {"PYTHONPATH": package_root(), "PYTHONIOENCODING": "utf-8", "PYTHONUNBUFFERED": "1",
           "TERM": "xterm-256color"}
    argv = [sys.executable, "-m", "vyre_api.fake_agent", str(plan_path)]
    tmux.new_session(tmux_name, argv, str(cwd), env=env)

"""Run-time settings of the stand-in, read from the environment (and command-line overrides)."""

from __future__ import annotations

import hashlib
import json
import os
from dataclasses import dataclass, field
from pathlib import Path


def _env_float(name: str, default: float) -> float:
    try:
        return float(os.environ.get(name, ""))
    except ValueError:
        return default


def _env_int(name: str, default: int) -> int:
    try:
        return int(os.environ.get(name, ""))
    except ValueError:
        return default


def _env_flag(name: str, default: bool) -> bool:
    value = os.environ.get(name)
    if value is None or value == "":
        return default
    return value.strip().lower() not in ("0", "off", "false", "no")


def _default_identity() -> str:
    """The slug of this machine's installation identity, when the desktop program wrote one."""
    path = Path.home() / ".config" / "quenlorvyre" / "identity.json"
    try:
        slug = json.loads(path.read_text()).get("slug", "")
        return slug if isinstance(slug, str) else ""
    except (OSError, ValueError, AttributeError):
        return ""


@dataclass
class Settings:
    host: str = "127.0.0.1"
    port: int = 8420
    home: Path = field(default_factory=lambda: Path.home() / ".vyre-standin")
    tmux_socket: str = ""
    identity: str = ""
    # How the scripted agents behave.
    agent_step_seconds: float = 1.5
    session_timebox_seconds: float = 45.0
    generate_seconds: float = 1.0
    start_agents: bool = True
    orchestrator_enabled: bool = True
    ignore_term: bool = False
    orchestrator_interval_seconds: float = 5.0
    max_live_sessions: int = 3
    seed_sessions: int = 0
    seed_queue: int = 0
    faults: list = field(default_factory=list)

    @classmethod
    def from_env(cls, port: int | None = None, host: str | None = None) -> "Settings":
        home = Path(os.environ.get("VYRE_HOME") or (Path.home() / ".vyre-standin")).expanduser()
        identity = os.environ["VYRE_API_IDENTITY"] if "VYRE_API_IDENTITY" in os.environ else _default_identity()
        try:
            faults = json.loads(os.environ.get("VYRE_STANDIN_FAULTS", "") or "[]")
        except ValueError:
            faults = []
        settings = cls(
            host=host or os.environ.get("VYRE_API_HOST") or "127.0.0.1",
            port=port if port is not None else _env_int("VYRE_API_PORT", 8420),
            home=home.resolve(),
            identity=identity,
            agent_step_seconds=_env_float("VYRE_STANDIN_AGENT_STEP_SECONDS", 1.5),
            session_timebox_seconds=_env_float("VYRE_STANDIN_TIMEBOX_SECONDS", 45.0),
            generate_seconds=_env_float("VYRE_STANDIN_GENERATE_SECONDS", 1.0),
            start_agents=_env_flag("VYRE_STANDIN_START_AGENTS", True),
            orchestrator_enabled=_env_flag("VYRE_STANDIN_ORCHESTRATOR", True),
            ignore_term=_env_flag("VYRE_STANDIN_IGNORE_TERM", False),
            orchestrator_interval_seconds=_env_float("VYRE_STANDIN_CYCLE_SECONDS", 5.0),
            max_live_sessions=_env_int("VYRE_STANDIN_MAX_LIVE", 3),
            seed_sessions=_env_int("VYRE_STANDIN_SEED_SESSIONS", 0),
            seed_queue=_env_int("VYRE_STANDIN_SEED_QUEUE", 0),
            faults=faults if isinstance(faults, list) else [],
        )
        settings.tmux_socket = os.environ.get("VYRE_TMUX_SOCKET") or settings.default_socket_name()
        return settings

    def default_socket_name(self) -> str:
        # One private tmux server per state folder, so parallel stand-ins never share sessions.
        digest = hashlib.sha1(str(self.home).encode()).hexdigest()[:10]
        return f"vyre-standin-{digest}"

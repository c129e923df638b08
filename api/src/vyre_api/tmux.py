"""The stand-in's own tmux server (a private socket), driven with argument lists only."""

from __future__ import annotations

import os
import re
import shutil
import subprocess
from typing import Sequence

_SAFE_NAME = re.compile(r"[^A-Za-z0-9_-]")


def safe_session_name(text: str) -> str:
    """A tmux session name built from outside text: no ':' or '.' (tmux target syntax), no spaces."""
    name = _SAFE_NAME.sub("-", text).strip("-")
    return name[:60] or "session"


class TmuxError(RuntimeError):
    pass


class Tmux:
    def __init__(self, socket_name: str) -> None:
        self.socket_name = socket_name
        self.binary = shutil.which("tmux") or "tmux"

    def _run(self, *args: str, check: bool = True) -> subprocess.CompletedProcess:
        env = {k: v for k, v in os.environ.items() if k not in ("TMUX", "TMUX_PANE")}
        result = subprocess.run([self.binary, "-L", self.socket_name, *args], capture_output=True,
                                text=True, errors="replace", env=env, stdin=subprocess.DEVNULL, timeout=15)
        if check and result.returncode != 0:
            raise TmuxError(result.stderr.strip() or f"tmux {args[0]} failed")
        return result

    def new_session(self, name: str, argv: Sequence[str], cwd: str, env: dict[str, str] | None = None,
                    width: int = 160, height: int = 48) -> None:
        # Several arguments after the options make tmux exec the program directly, without a shell.
        command = ["env", *[f"{k}={v}" for k, v in (env or {}).items()], *argv]
        self._run("new-session", "-d", "-s", name, "-x", str(width), "-y", str(height), "-c", cwd, *command)

    def has_session(self, name: str) -> bool:
        return self._run("has-session", "-t", f"={name}", check=False).returncode == 0

    def list_sessions(self) -> list[str]:
        result = self._run("list-sessions", "-F", "#{session_name}", check=False)
        return [line for line in result.stdout.splitlines() if line] if result.returncode == 0 else []

    def capture(self, name: str, history: int = 2000) -> str | None:
        result = self._run("capture-pane", "-p", "-J", "-S", f"-{history}", "-t", f"={name}:", check=False)
        if result.returncode != 0:
            return None
        return result.stdout.rstrip("\n") + "\n" if result.stdout.strip() else ""

    def send_text(self, name: str, text: str) -> None:
        self._run("send-keys", "-t", f"={name}:", "-l", "--", text)

    def send_keys(self, name: str, keys: Sequence[str]) -> None:
        if keys:
            self._run("send-keys", "-t", f"={name}:", *keys)

    def kill_session(self, name: str) -> None:
        self._run("kill-session", "-t", f"={name}", check=False)

    def kill_server(self) -> None:
        self._run("kill-server", check=False)

    def socket_path(self) -> str:
        base = os.environ.get("TMUX_TMPDIR") or "/tmp"
        return os.path.join(base, f"tmux-{os.getuid()}", self.socket_name)

    def remove_socket(self) -> None:
        """tmux leaves its socket file behind after kill-server; tidy it once no server answers."""
        if self._run("list-sessions", check=False).returncode != 0:
            try:
                os.unlink(self.socket_path())
            except OSError:
                pass

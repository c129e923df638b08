"""Thin git helpers (argument lists, no shell) for the demo repositories and the changes view."""

from __future__ import annotations

import os
import subprocess
from dataclasses import dataclass
from pathlib import Path

_IDENTITY = {
    "GIT_AUTHOR_NAME": "Vyre Demo", "GIT_AUTHOR_EMAIL": "demo@vyre.invalid",
    "GIT_COMMITTER_NAME": "Vyre Demo", "GIT_COMMITTER_EMAIL": "demo@vyre.invalid",
}


def git(repo: Path, *args: str, env: dict[str, str] | None = None, check: bool = True) -> str:
    full_env = {**os.environ, **_IDENTITY, "GIT_TERMINAL_PROMPT": "0", "LC_ALL": "C", **(env or {})}
    result = subprocess.run(["git", "-C", str(repo), "-c", "core.quotepath=off", *args], capture_output=True,
                            text=True, errors="replace", env=full_env, stdin=subprocess.DEVNULL, timeout=30)
    if check and result.returncode != 0:
        raise RuntimeError(f"git {' '.join(args)}: {result.stderr.strip()}")
    return result.stdout


def init(repo: Path) -> None:
    repo.mkdir(parents=True, exist_ok=True)
    git(repo, "init", "-q", "-b", "main")


def commit_all(repo: Path, message: str, epoch_seconds: int | None = None) -> None:
    git(repo, "add", "-A")
    env = {}
    if epoch_seconds is not None:
        stamp = f"@{epoch_seconds} +0000"
        env = {"GIT_AUTHOR_DATE": stamp, "GIT_COMMITTER_DATE": stamp}
    git(repo, "commit", "-q", "--allow-empty", "-m", message, env=env)


def is_repo(path: Path) -> bool:
    if not path.is_dir():
        return False
    result = subprocess.run(["git", "-C", str(path), "rev-parse", "--is-inside-work-tree"], capture_output=True,
                            text=True, stdin=subprocess.DEVNULL, timeout=10)
    return result.returncode == 0 and result.stdout.strip() == "true"


_STATUS_NAMES = {"M": "modified", "A": "added", "D": "deleted", "R": "renamed", "C": "added", "T": "modified"}


@dataclass
class FileStatus:
    path: str
    status: str
    tracked: bool


def status(repo: Path) -> list[FileStatus]:
    out = git(repo, "status", "--porcelain=v1", "-z", "--untracked-files=all")
    entries = out.split("\0")
    result: list[FileStatus] = []
    i = 0
    while i < len(entries):
        entry = entries[i]
        i += 1
        if len(entry) < 4:
            continue
        code, path = entry[:2], entry[3:]
        if code == "??":
            result.append(FileStatus(path, "new", False))
            continue
        if "R" in code:
            i += 1  # the original name follows a rename
            result.append(FileStatus(path, "renamed", True))
            continue
        letter = code[0] if code[0] != " " else code[1]
        result.append(FileStatus(path, _STATUS_NAMES.get(letter, "modified"), True))
    return result


def diff_of(repo: Path, entry: FileStatus) -> str:
    if entry.tracked:
        return git(repo, "diff", "HEAD", "--", entry.path, check=False)
    # An untracked file: show it as an addition against nothing.
    return git(repo, "diff", "--no-index", "--", "/dev/null", entry.path, check=False)


@dataclass
class Commit:
    hash: str
    message: str
    epoch: int
    files: list[str]


def recent_commits(repo: Path, limit: int = 10) -> list[Commit]:
    out = git(repo, "log", f"-n{limit}", "--name-only", "--format=%x1e%h%x1f%s%x1f%ct", check=False)
    commits: list[Commit] = []
    for block in out.split("\x1e"):
        block = block.strip("\n")
        if not block:
            continue
        header, _, rest = block.partition("\n")
        parts = header.split("\x1f")
        if len(parts) != 3:
            continue
        files = [line for line in rest.splitlines() if line.strip()]
        commits.append(Commit(parts[0], parts[1], int(parts[2]), files))
    return commits


def remote_url(repo: Path) -> str:
    return git(repo, "config", "--get", "remote.origin.url", check=False).strip()


def branch(repo: Path) -> str:
    name = git(repo, "rev-parse", "--abbrev-ref", "HEAD", check=False).strip()
    if name in ("", "HEAD"):
        name = git(repo, "symbolic-ref", "--short", "HEAD", check=False).strip()
    return name

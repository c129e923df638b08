"""Uncommitted changes and recent commits of one service's working tree."""

from __future__ import annotations

import time
from pathlib import Path

from . import git_repo
from .timeutil import time_ago

MAX_DIFF_CHARS = 60_000


def change_summary(repo: Path) -> dict:
    if not git_repo.is_repo(repo):
        return {"changes": [], "recent_commits": []}
    changes = []
    for entry in git_repo.status(repo):
        record = {"path": entry.path, "status": entry.status}
        diff = git_repo.diff_of(repo, entry)
        if diff:
            record["diff"] = diff[:MAX_DIFF_CHARS]
        changes.append(record)
    now = time.time()
    commits = [{"hash": c.hash, "message": c.message, "time_ago": time_ago(now - c.epoch), "files": c.files}
               for c in git_repo.recent_commits(repo)]
    return {"changes": changes, "recent_commits": commits}

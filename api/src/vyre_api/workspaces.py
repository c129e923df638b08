"""Registered workspaces on real folders: listing, config-repository files, init, goal, deploy, env."""

from __future__ import annotations

import json
import re
import shutil
import threading
from pathlib import Path
from typing import Callable, Optional

from . import git_repo, jsonfile
from .http_types import HttpError
from .seed_data import CONFIG_REPO
from .workspace_scan import resolve_user_path, service_dirs

REPO_FILES = ("GOAL.md", "DEPLOY.md", "ARCHITECTURE.md", ".quenlor.toml")
_FILE_NAME = re.compile(r"^[A-Za-z0-9._-][A-Za-z0-9._ -]{0,127}$")
_ENV_NAME = re.compile(r"^[A-Z_][A-Z0-9_]*$")

PendingCount = Callable[[str, str], int]


def safe_repo_file(repo: Path, filename: str) -> Path:
    """A config-repository file named by outside input: a plain name, or envs/ and a plain name."""
    parts = filename.split("/") if isinstance(filename, str) else []
    if len(parts) == 2 and parts[0] == "envs":
        name, folder = parts[1], repo / "envs"
    elif len(parts) == 1:
        name, folder = parts[0], repo
    else:
        raise HttpError(400, "filename must be a file name or envs/ followed by a file name")
    if not _FILE_NAME.match(name) or name in (".", "..") or name.startswith(".git"):
        raise HttpError(400, f"Invalid file name: {filename!r}")
    target = (folder / name).resolve()
    if repo.resolve() not in target.parents:
        raise HttpError(400, "filename leaves the workspace's config repository")
    return target


def toml_string(text: str) -> str:
    """A TOML basic string: a folder name with quotes or backslashes stays one value."""
    return json.dumps(text)


class Workspaces:
    def __init__(self, state_file: Path, pending_count: PendingCount) -> None:
        self._file = state_file
        self._lock = threading.RLock()
        self._pending_count = pending_count
        self._entries: list[dict] = jsonfile.load(state_file, [])

    def _save(self) -> None:
        jsonfile.save(self._file, self._entries)

    def is_empty(self) -> bool:
        return not self._entries

    def register(self, name: str, root: Path) -> None:
        with self._lock:
            self._entries = [e for e in self._entries if e["name"] != name and Path(e["root"]) != root]
            self._entries.append({"name": name, "root": str(root)})
            self._save()

    def entries(self) -> list[dict]:
        with self._lock:
            return [dict(e) for e in self._entries]

    def root_of(self, name: str) -> Optional[Path]:
        entry = next((e for e in self.entries() if e["name"] == name), None)
        return Path(entry["root"]) if entry else None

    def by_path(self, path_text: str) -> dict:
        root = resolve_user_path(path_text)
        entry = next((e for e in self.entries() if root and Path(e["root"]) == root), None)
        if entry is None:
            raise HttpError(404, f"No registered workspace at {path_text}")
        return entry

    def service_path(self, project: str, service: str) -> Optional[Path]:
        root = self.root_of(project)
        if root is None or not service or service in (".", "..") or "/" in service:
            return None
        path = root / service
        return path if path.is_dir() else None

    # Listing -------------------------------------------------------------------------------

    def record(self, entry: dict) -> dict:
        root = Path(entry["root"])
        repo = root / CONFIG_REPO
        initialized = (repo / ".quenlor.toml").exists()
        services = [{"name": s.name, "pending": self._pending_count(entry["name"], s.name),
                     "has_quenlor_md": (s / "QUENLOR.md").exists()} for s in service_dirs(root)]
        record = {"name": entry["name"], "root": str(root), "quenlor_repo": CONFIG_REPO if initialized else "",
                  "services": services, "repo_files": {}, "env_files": []}
        if initialized:
            record["repo_files"] = {name: (repo / name).exists() for name in REPO_FILES}
            envs = repo / "envs"
            record["env_files"] = sorted(p.name for p in envs.iterdir() if p.is_file()) if envs.is_dir() else []
        return record

    def listing(self) -> list[dict]:
        return [self.record(e) for e in self.entries()]

    def projects(self) -> list[dict]:
        return [{"name": r["name"], "root": r["root"], "services": [s["name"] for s in r["services"]]}
                for r in self.listing()]

    # Config repository files ---------------------------------------------------------------

    def _repo_of_project(self, project: str) -> Path:
        root = self.root_of(project or "")
        if root is None:
            raise HttpError(404, f"Unknown workspace: {project}")
        repo = root / CONFIG_REPO
        if not repo.is_dir():
            raise HttpError(404, f"Workspace {project} has no config repository")
        return repo

    def read_file(self, project: str, filename: str) -> dict:
        target = safe_repo_file(self._repo_of_project(project), filename)
        if not target.is_file():
            raise HttpError(404, f"{filename} does not exist")
        return {"project": project, "filename": filename, "content": target.read_text(encoding="utf-8", errors="replace")}

    def save_file(self, project: str, filename: str, content: str) -> dict:
        if not isinstance(content, str):
            raise HttpError(400, "content must be a string")
        target = safe_repo_file(self._repo_of_project(project), filename)
        jsonfile.save_text(target, content)
        return {"success": True, "project": project, "filename": filename}

    # Unregister and initialize -------------------------------------------------------------

    def unregister(self, path_text: str) -> dict:
        entry = self.by_path(path_text)
        with self._lock:
            self._entries = [e for e in self._entries if e is not entry and e["root"] != entry["root"]]
            self._save()
        shutil.rmtree(Path(entry["root"]) / CONFIG_REPO, ignore_errors=True)
        return {"success": True, "name": entry["name"]}

    def init(self, path_text: str) -> dict:
        root = resolve_user_path(path_text)
        if root is None or not root.is_dir():
            return {"success": False, "error": f"Folder not found: {path_text}"}
        name = root.name
        clash = next((e for e in self.entries() if e["name"] == name and Path(e["root"]) != root), None)
        if clash:
            return {"success": False, "error": f"A workspace named {name} is already registered at {clash['root']}"}
        services = service_dirs(root)
        repo = root / CONFIG_REPO
        (repo / "envs").mkdir(parents=True, exist_ok=True)
        for service in services:
            (repo / "handoffs" / service.name).mkdir(parents=True, exist_ok=True)
            keep = repo / "handoffs" / service.name / ".gitkeep"
            keep.touch()
            quenlor_md = service / "QUENLOR.md"
            if not quenlor_md.exists():
                quenlor_md.write_text(f"# {service.name}\n\nNotes for agents working on {name}/{service.name}.\n",
                                      encoding="utf-8")
        toml = repo / ".quenlor.toml"
        if not toml.exists():
            listed = ", ".join(toml_string(s.name) for s in services)
            jsonfile.save_text(toml, f'name = {toml_string(name)}\nservices = [{listed}]\n\n[deploy]\ntarget = "none"\n')
        arch = repo / "ARCHITECTURE.md"
        if not arch.exists():
            lines = [f"# {name} architecture", ""] + [f"- `{s.name}/`" for s in services]
            arch.write_text("\n".join(lines) + "\n", encoding="utf-8")
        self._commit(repo, "Initialize workspace configuration")
        self.register(name, root)
        return {"success": True, "name": name, "root": str(root), "quenlor_repo": CONFIG_REPO,
                "services": [s.name for s in services]}

    def _commit(self, repo: Path, message: str) -> None:
        try:
            if not (repo / ".git").exists():
                git_repo.init(repo)
            git_repo.commit_all(repo, message)
        except (RuntimeError, OSError):
            pass  # the files are what matters; history is a courtesy

    def _initialized_repo(self, path_text: str) -> Path:
        entry = self.by_path(path_text)
        repo = Path(entry["root"]) / CONFIG_REPO
        if not (repo / ".quenlor.toml").exists():
            raise HttpError(409, f"Workspace {entry['name']} is not initialized")
        return repo

    def write_goal(self, path_text: str, description: str, milestones: list) -> dict:
        repo = self._initialized_repo(path_text)
        text = (description or "").strip()
        if not text.startswith("#"):
            text = f"# Goal\n\n{text}"
        items = [str(m).strip() for m in milestones or [] if str(m).strip()]
        if items:
            text += "\n\n## Milestones\n\n" + "\n".join(f"- [ ] M{i + 1}: {m}" for i, m in enumerate(items))
        jsonfile.save_text(repo / "GOAL.md", text + "\n")
        self._commit(repo, "Update goal")
        return {"success": True, "file": "GOAL.md"}

    def write_deploy(self, path_text: str, target: str, run_command: str, custom: str) -> dict:
        repo = self._initialized_repo(path_text)
        if target not in ("none", "run_in_place", "push", "custom"):
            raise HttpError(400, f"Unknown deploy target: {target}")
        lines = ["# Deploy", "", f"Target: **{target}**", ""]
        if target == "run_in_place" and run_command:
            lines += ["Run on the machine where the code lives:", "", "```sh", run_command, "```"]
        elif target == "push":
            lines += ["Push to the remote; CI/CD handles the rest."]
        elif target == "custom":
            lines += [custom or ""]
        jsonfile.save_text(repo / "DEPLOY.md", "\n".join(lines).rstrip() + "\n")
        toml = repo / ".quenlor.toml"
        text = re.sub(r'(?m)^target = ".*"$', f'target = "{target}"', toml.read_text(encoding="utf-8"))
        jsonfile.save_text(toml, text)
        self._commit(repo, "Update deploy instructions")
        return {"success": True, "file": "DEPLOY.md"}

    def write_env(self, path_text: str, env_vars: dict) -> dict:
        repo = self._initialized_repo(path_text)
        if not isinstance(env_vars, dict):
            raise HttpError(400, "env_vars must be an object")
        bad = [k for k in env_vars if not _ENV_NAME.match(str(k))]
        if bad:
            raise HttpError(400, f"Invalid variable names: {', '.join(map(str, bad))}")
        target = repo / "envs" / ".env"
        current: dict[str, str] = {}
        if target.exists():
            for line in target.read_text(encoding="utf-8").splitlines():
                if "=" in line and not line.startswith("#"):
                    key, _, value = line.partition("=")
                    current[key] = value
        current.update({str(k): re.sub(r"[\r\n]", " ", str(v)) for k, v in env_vars.items()})
        jsonfile.save_text(target, "".join(f"{k}={v}\n" for k, v in current.items()))
        return {"success": True, "file": "envs/.env", "count": len(current)}

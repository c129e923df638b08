"""Looks at a folder on disk: its projects (services), git facts, languages, env files, run methods."""

from __future__ import annotations

import json
import os
from collections import Counter
from pathlib import Path

from . import git_repo
from .seed_data import CONFIG_REPO

SKIP_DIRS = {".git", "node_modules", ".venv", "venv", "__pycache__", "dist", "build", ".next", "target", CONFIG_REPO}
MARKERS = ("package.json", "pyproject.toml", "requirements.txt", "go.mod", "Cargo.toml", "Makefile",
           "Procfile", "setup.py", "Gemfile", "pom.xml", ".git")
LANGUAGES = {"py": "Python", "ts": "TypeScript", "tsx": "TypeScript", "js": "JavaScript", "jsx": "JavaScript",
             "go": "Go", "rs": "Rust", "rb": "Ruby", "java": "Java", "kt": "Kotlin", "css": "CSS",
             "html": "HTML", "sql": "SQL", "sh": "Shell", "swift": "Swift"}
MAX_FILES = 5000


def walk_files(root: Path, limit: int = MAX_FILES) -> list[Path]:
    found: list[Path] = []
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not d.startswith("."))
        for name in sorted(files):
            found.append(Path(folder) / name)
            if len(found) >= limit:
                return found
    return found


def service_dirs(root: Path) -> list[Path]:
    """Sub-folders of a workspace root that hold a project of their own."""
    if not root.is_dir():
        return []
    result = []
    for child in sorted(root.iterdir(), key=lambda p: p.name):
        if not child.is_dir() or child.name in SKIP_DIRS or child.name.startswith("."):
            continue
        if any((child / m).exists() for m in MARKERS) or any(
                f.suffix.lstrip(".") in LANGUAGES for f in walk_files(child, 200)):
            result.append(child)
    return result


def project_type(root: Path, services: list[Path]) -> str:
    if len(services) > 1:
        return "monorepo"
    base = services[0] if services and not any((root / m).exists() for m in MARKERS) else root
    package = base / "package.json"
    if package.exists():
        try:
            text = package.read_text(encoding="utf-8")
        except OSError:
            text = ""
        return "nextjs" if "next" in text else "node"
    for marker, kind in (("pyproject.toml", "python"), ("requirements.txt", "python"), ("setup.py", "python"),
                         ("go.mod", "go"), ("Cargo.toml", "rust"), ("Gemfile", "ruby"), ("pom.xml", "java")):
        if (base / marker).exists():
            return kind
    return "unknown"


def languages(root: Path) -> list[str]:
    counts = Counter(LANGUAGES[f.suffix.lstrip(".")] for f in walk_files(root) if f.suffix.lstrip(".") in LANGUAGES)
    return [name for name, _ in sorted(counts.items(), key=lambda kv: (-kv[1], kv[0]))]


def env_files(root: Path, services: list[Path]) -> list[str]:
    found = []
    for base in [root, *services]:
        for child in sorted(base.iterdir(), key=lambda p: p.name) if base.is_dir() else []:
            if child.is_file() and child.name.startswith(".env"):
                found.append(child.relative_to(root).as_posix())
    return found


def run_methods(root: Path, services: list[Path]) -> list[dict]:
    methods: list[dict] = []
    for base in [root, *services]:
        rel = base.relative_to(root).as_posix()
        where = "" if rel == "." else f"cd {rel} && "
        suffix = "" if rel == "." else f" ({rel})"
        tag = rel if rel != "." else "root"
        for name in ("docker-compose.yml", "docker-compose.yaml", "compose.yaml", "compose.yml"):
            if (base / name).exists():
                methods.append({"type": f"docker-compose:{tag}", "label": "Docker Compose" + suffix,
                                "command": f"{where}docker compose up -d", "file": (base / name).relative_to(root).as_posix()})
                break
        package = base / "package.json"
        if package.exists():
            try:
                scripts = json.loads(package.read_text(encoding="utf-8")).get("scripts", {})
            except (OSError, ValueError, AttributeError):
                scripts = {}
            for script in ("start", "dev"):
                if script in scripts:
                    methods.append({"type": f"npm-{script}:{tag}", "label": f"npm run {script}{suffix}",
                                    "command": f"{where}npm run {script}", "file": package.relative_to(root).as_posix()})
        makefile = base / "Makefile"
        if makefile.exists() and "\nrun:" in "\n" + makefile.read_text(encoding="utf-8", errors="replace"):
            methods.append({"type": f"make-run:{tag}", "label": f"make run{suffix}", "command": f"{where}make run",
                            "file": makefile.relative_to(root).as_posix()})
        procfile = base / "Procfile"
        if procfile.exists():
            first = procfile.read_text(encoding="utf-8", errors="replace").strip().splitlines()[:1]
            if first and ":" in first[0]:
                methods.append({"type": f"procfile:{tag}", "label": f"Procfile{suffix}",
                                "command": where + first[0].split(":", 1)[1].strip(),
                                "file": procfile.relative_to(root).as_posix()})
    return methods


def resolve_user_path(text: str) -> Path | None:
    text = (text or "").strip()
    if not text:
        return None
    path = Path(os.path.expanduser(text))
    return path.resolve() if path.is_absolute() else None


def scan(path_text: str) -> dict:
    root = resolve_user_path(path_text)
    if root is None:
        return {"error": "Give an absolute path (or one starting with ~)."}
    if not root.is_dir():
        return {"error": f"Folder not found: {root}"}
    services = service_dirs(root)
    is_git = git_repo.is_repo(root) and (root / ".git").exists()
    handoffs_dir = root / CONFIG_REPO / "handoffs"
    return {
        "name": root.name,
        "path": str(root),
        "git": {"is_git": is_git, "remote_url": git_repo.remote_url(root) if is_git else "",
                "branch": git_repo.branch(root) if is_git else ""},
        "project_type": {"type": project_type(root, services), "languages": languages(root)},
        "already_initialized": (root / CONFIG_REPO / ".quenlor.toml").exists(),
        "services": [{"name": s.name, "has_handoffs": any((handoffs_dir / s.name).glob("*.md"))
                      or (s / "handoffs").is_dir()} for s in services],
        "env_files": env_files(root, services),
        "run_methods": run_methods(root, services),
    }

"""Stand-in for the agent-drafted goal, deploy notes and environment files of a workspace.

A real service asks an agent CLI to read the codebase; here the draft is built from a scan of the
folder, after a short pause, and credited to the first usable agent CLI.
"""

from __future__ import annotations

import time
from pathlib import Path
from typing import Callable, Optional

from .seed_data import CONFIG_REPO
from .workspace_scan import resolve_user_path, scan


class Generator:
    def __init__(self, pick_cli: Callable[[], Optional[str]], pause_seconds: float) -> None:
        self._pick_cli = pick_cli
        self._pause = pause_seconds

    def _prepare(self, path_text: str) -> tuple[dict, str] | dict:
        info = scan(path_text)
        if "error" in info:
            return {"success": False, "error": info["error"], "cli": ""}
        cli = self._pick_cli()
        if not cli:
            return {"success": False, "error": "No agent CLI is available on this location.", "cli": ""}
        if self._pause > 0:
            time.sleep(self._pause)
        return info, cli

    def goal(self, path_text: str) -> dict:
        prepared = self._prepare(path_text)
        if isinstance(prepared, dict):
            return prepared
        info, cli = prepared
        kind = info["project_type"]["type"]
        langs = ", ".join(info["project_type"]["languages"]) or "no detected languages"
        lines = [f"# {info['name']}", "", f"A {kind} codebase ({langs}).", "", "## Services", ""]
        lines += [f"- **{s['name']}**" for s in info["services"]] or ["- (none detected yet)"]
        lines += ["", "## Milestones", "", "- [ ] M1: Tests pass on every service", "- [ ] M2: First deploy", ""]
        return {"success": True, "content": "\n".join(lines), "cli": cli}

    def deploy(self, path_text: str) -> dict:
        prepared = self._prepare(path_text)
        if isinstance(prepared, dict):
            return prepared
        info, cli = prepared
        lines = [f"# Deploy {info['name']}", ""]
        if info["run_methods"]:
            lines += ["## Run", ""] + [f"- {m['label']}: `{m['command']}` (from `{m['file']}`)" for m in info["run_methods"]]
        else:
            lines += ["No build or run configuration was found."]
        if info["git"]["remote_url"]:
            lines += ["", "## Release", "", f"Push `{info['git']['branch'] or 'main'}` to `{info['git']['remote_url']}`."]
        return {"success": True, "content": "\n".join(lines) + "\n", "cli": cli}

    def envs(self, path_text: str) -> dict:
        prepared = self._prepare(path_text)
        if isinstance(prepared, dict):
            return prepared
        info, cli = prepared
        root = resolve_user_path(path_text)
        envs_dir = Path(root) / CONFIG_REPO / "envs"
        envs_dir.mkdir(parents=True, exist_ok=True)
        written = []
        for rel in info["env_files"]:
            keys = []
            for line in (Path(root) / rel).read_text(encoding="utf-8", errors="replace").splitlines():
                if "=" in line and not line.lstrip().startswith("#"):
                    keys.append(line.split("=", 1)[0].strip())
            owner = rel.split("/")[0] if "/" in rel else "workspace"
            name = f"{owner}.env.example"
            (envs_dir / name).write_text("".join(f"{k}=\n" for k in keys), encoding="utf-8")
            written.append(name)
        content = "# Environment\n\n" + ("\n".join(f"- envs/{n}" for n in written) or "No variables found.") + "\n"
        return {"success": True, "content": content, "cli": cli, "files": written}

"""A code knowledge graph of one service, built from its files: files and symbols as nodes,
containment and imports as edges, top-level folders as communities."""

from __future__ import annotations

import re
import zlib
from pathlib import Path

from .workspace_scan import walk_files

SOURCE_EXT = {".py", ".ts", ".tsx", ".js", ".jsx", ".css", ".html", ".json", ".md", ".toml", ".yaml",
              ".yml", ".sql", ".sh"}
_PY_SYMBOL = re.compile(r"^(?:def|class)\s+([A-Za-z_]\w*)", re.M)
_JS_SYMBOL = re.compile(r"^export\s+(?:default\s+)?(?:async\s+)?(?:function|const|class)\s+([A-Za-z_]\w*)", re.M)
_PY_IMPORT = re.compile(r"^\s*(?:from\s+([\w.]+)\s+import|import\s+([\w.]+))", re.M)
_JS_IMPORT = re.compile(r"""(?:from|import)\s+['"](\.[^'"]+)['"]""")


def edge_key(project: str, service: str) -> str:
    """Some graph builders name the edge list `links`, others `edges`; both occur in the wild."""
    return "links" if zlib.crc32(f"{project}/{service}".encode()) % 2 == 0 else "edges"


def _resolve_python(module: str, files: set[str]) -> str | None:
    base = module.replace(".", "/")
    for candidate in (f"{base}.py", f"{base}/__init__.py"):
        if candidate in files:
            return candidate
    return None


def _resolve_js(source: str, import_path: str, files: set[str]) -> str | None:
    parts = source.split("/")[:-1]
    for piece in import_path.split("/"):
        if piece == "..":
            parts = parts[:-1]
        elif piece not in (".", ""):
            parts.append(piece)
    base = "/".join(parts)
    for candidate in (base, *(base + ext for ext in (".ts", ".tsx", ".js", ".jsx")),
                      *(f"{base}/index{ext}" for ext in (".ts", ".tsx", ".js"))):
        if candidate in files:
            return candidate
    return None


def build(project: str, service: str, repo: Path) -> dict:
    paths = [p for p in walk_files(repo, 2000) if p.suffix in SOURCE_EXT]
    rel_paths = [p.relative_to(repo).as_posix() for p in paths]
    files = set(rel_paths)
    tops = sorted({r.split("/")[0] if "/" in r else "." for r in rel_paths})
    community_of = {top: index for index, top in enumerate(tops)}
    nodes: list[dict] = []
    edges: list[dict] = []
    seen_edges: set[tuple[str, str]] = set()

    def link(source: str, target: str, relation: str) -> None:
        if source != target and (source, target) not in seen_edges:
            seen_edges.add((source, target))
            edges.append({"source": source, "target": target, "relation": relation})

    for path, rel in zip(paths, rel_paths):
        community = community_of[rel.split("/")[0] if "/" in rel else "."]
        nodes.append({"id": rel, "label": rel.rsplit("/", 1)[-1], "source_file": rel, "community": community,
                      "kind": "file"})
        try:
            text = path.read_text(encoding="utf-8", errors="replace")
        except OSError:
            continue
        if rel.endswith(".py"):
            symbols = _PY_SYMBOL.findall(text)
            targets = [_resolve_python(a or b, files) for a, b in _PY_IMPORT.findall(text)]
        elif rel.endswith((".ts", ".tsx", ".js", ".jsx")):
            symbols = _JS_SYMBOL.findall(text)
            targets = [_resolve_js(rel, found, files) for found in _JS_IMPORT.findall(text)]
        else:
            symbols, targets = [], []
        for name in dict.fromkeys(symbols):
            symbol_id = f"{rel}::{name}"
            nodes.append({"id": symbol_id, "label": f"{name}()", "source_file": rel, "community": community,
                          "kind": "symbol"})
            link(rel, symbol_id, "contains")
        for target in targets:
            if target:
                link(rel, target, "imports")
    return {"project": project, "service": service, "nodes": nodes, edge_key(project, service): edges}


_SYNTHETIC_EXT = (".ts", ".tsx", ".py", ".css", ".json", ".md", ".go", ".rs")


def synthetic(project: str, service: str, node_count: int, edge_count: int, communities: int) -> dict:
    """A made-up graph of the given size for load tests; the same arguments always give the same graph."""
    import random

    rng = random.Random(f"{project}/{service}/{node_count}/{edge_count}/{communities}")
    nodes = [{"id": f"pkg{i % 97}/file{i}{_SYNTHETIC_EXT[i % len(_SYNTHETIC_EXT)]}",
              "label": f"file{i}{_SYNTHETIC_EXT[i % len(_SYNTHETIC_EXT)]}",
              "source_file": f"pkg{i % 97}/file{i}{_SYNTHETIC_EXT[i % len(_SYNTHETIC_EXT)]}",
              "community": i % communities, "kind": "file"} for i in range(node_count)]
    seen: set[tuple[int, int]] = set()
    edges: list[dict] = []
    while len(edges) < min(edge_count, node_count * (node_count - 1) // 2):
        a, b = rng.randrange(node_count), rng.randrange(node_count)
        if a == b or (min(a, b), max(a, b)) in seen:
            continue
        seen.add((min(a, b), max(a, b)))
        edges.append({"source": nodes[a]["id"], "target": nodes[b]["id"], "relation": "imports"})
    return {"project": project, "service": service, "nodes": nodes, edge_key(project, service): edges}

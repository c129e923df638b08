"""The helper-tools bundle: `tmux`, `ttyd`, `graphify` and a `libs` folder at the archive's top level.

The tools are tiny scripts that only answer a version query; the installer just unpacks and marks them
executable. The archive is reproducible (fixed owner, times and gzip header).
"""
import gzip
import io
import tarfile

TOOL_NAMES = ("tmux", "ttyd", "graphify")
TOOL_VERSIONS = {"tmux": "tmux 3.4", "ttyd": "ttyd 1.7.7", "graphify": "graphify 0.3.0"}
FIXED_MTIME = 1735689600  # 2025-01-01


def tool_script(name: str, platform: str) -> bytes:
    return (
        "#!/bin/sh\n"
        f"# Stand-in {name} for {platform}: answers version queries only.\n"
        'case "$1" in\n'
        f'  -V|--version|-v) echo "{TOOL_VERSIONS[name]} (stand-in, {platform})" ;;\n'
        f'  *) echo "{name} stand-in: only the version query is supported" >&2; exit 1 ;;\n'
        "esac\n"
    ).encode()


def _member(name: str, mode: int, kind: bytes = tarfile.REGTYPE, size: int = 0) -> tarfile.TarInfo:
    info = tarfile.TarInfo(name)
    info.type = kind
    info.mode = mode
    info.size = size
    info.mtime = FIXED_MTIME
    info.uid = info.gid = 0
    info.uname = info.gname = "root"
    return info


def _gzip(tar_bytes: bytes) -> bytes:
    out = io.BytesIO()
    with gzip.GzipFile(fileobj=out, mode="wb", mtime=0, filename="") as gz:
        gz.write(tar_bytes)
    return out.getvalue()


def build_tools_archive(platform: str, members: tuple[str, ...] = TOOL_NAMES + ("libs",)) -> bytes:
    """`members` chooses which top-level entries go in (tools by name, and "libs")."""
    raw = io.BytesIO()
    with tarfile.open(fileobj=raw, mode="w", format=tarfile.USTAR_FORMAT) as tar:
        for name in TOOL_NAMES:
            if name in members:
                body = tool_script(name, platform)
                tar.addfile(_member(name, 0o755, size=len(body)), io.BytesIO(body))
        if "libs" in members:
            tar.addfile(_member("libs", 0o755, tarfile.DIRTYPE))
            note = f"Placeholder for the helper tools' shared libraries ({platform}).\n".encode()
            tar.addfile(_member("libs/README.txt", 0o644, size=len(note)), io.BytesIO(note))
    return _gzip(raw.getvalue())


def keep_members(archive: bytes, members: set[str]) -> bytes:
    """A copy of a tools archive holding only the entries whose top-level name is in `members`."""
    raw = io.BytesIO()
    with tarfile.open(fileobj=io.BytesIO(archive), mode="r:gz") as source, \
            tarfile.open(fileobj=raw, mode="w", format=tarfile.USTAR_FORMAT) as target:
        for info in source.getmembers():
            if info.name.split("/", 1)[0] in members:
                target.addfile(info, source.extractfile(info) if info.isfile() else None)
    return _gzip(raw.getvalue())

"""Packs the API service package into one executable Python zip application.

The archive is reproducible: entries are sorted and carry a fixed timestamp, so the same package and
version always give the same bytes (and the same checksum).
"""
import os
import random
import zipfile
from pathlib import Path

SHEBANG = b"#!/usr/bin/env python3\n"
FIXED_TIME = (2025, 1, 1, 0, 0, 0)
PACKAGE_NAME = "vyre_api"
# Runs the package the same way `python3 -m vyre_api` does.
ROOT_MAIN = (
    "import runpy\n"
    f"runpy.run_module({PACKAGE_NAME!r}, run_name='__main__', alter_sys=True)\n"
)
PADDING_MEMBER = f"{PACKAGE_NAME}/_padding.bin"
MIB = 1024 * 1024


def release_module(version: str, platform: str) -> str:
    return f'VERSION = "{version}"\nPLATFORM = "{platform}"\n'


def package_files(package_dir: Path) -> list[Path]:
    files = []
    for path in sorted(package_dir.rglob("*")):
        if path.is_dir() or "__pycache__" in path.parts or path.suffix == ".pyc":
            continue
        files.append(path)
    return files


def _entry(name: str, mode: int = 0o644) -> zipfile.ZipInfo:
    info = zipfile.ZipInfo(name, FIXED_TIME)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = (0o100000 | mode) << 16
    return info


def _write_padding(archive: zipfile.ZipFile, size_mib: int) -> None:
    """A stored member of deterministic, incompressible bytes, written block by block."""
    info = _entry(PADDING_MEMBER)
    info.compress_type = zipfile.ZIP_STORED
    block = random.Random(size_mib).randbytes(MIB)
    with archive.open(info, "w", force_zip64=True) as member:
        for _ in range(size_mib):
            member.write(block)


def build_binary(package_dir: Path, output: Path, version: str, platform: str, pad_mib: int = 0) -> None:
    output.parent.mkdir(parents=True, exist_ok=True)
    release_name = f"{PACKAGE_NAME}/_release.py"
    with open(output, "wb") as raw:
        raw.write(SHEBANG)
        with zipfile.ZipFile(raw, "w") as archive:
            archive.writestr(_entry("__main__.py"), ROOT_MAIN)
            for path in package_files(package_dir):
                name = f"{PACKAGE_NAME}/{path.relative_to(package_dir).as_posix()}"
                if name != release_name:
                    archive.writestr(_entry(name), path.read_bytes())
            archive.writestr(_entry(release_name), release_module(version, platform))
            if pad_mib:
                _write_padding(archive, pad_mib)
    os.chmod(output, 0o755)

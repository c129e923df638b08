"""The release manifest `/latest.json`.

`api` comes first and `checksums` stays flat, so that a reader that takes the first `version` anywhere in
the text, and one that reads `api.version`, agree.
"""
import hashlib
import json
from pathlib import Path


def sha256_of_file(path: Path) -> str:
    digest = hashlib.sha256()
    with open(path, "rb") as handle:
        for block in iter(lambda: handle.read(1024 * 1024), b""):
            digest.update(block)
    return digest.hexdigest()


def build_manifest(api_version: str, app_version: str, checksums: dict[str, str], published: str) -> dict:
    return {
        "api": {"version": api_version},
        "app": {"version": app_version},
        "checksums": dict(checksums),
        "published": published,
    }


def dump(document: dict) -> bytes:
    return (json.dumps(document, indent=2) + "\n").encode()

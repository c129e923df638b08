"""Deterministic identifiers: the same parts always give the same id."""

from __future__ import annotations

import hashlib


def uuid_like(*parts: object) -> str:
    digest = hashlib.sha1(":".join(str(p) for p in parts).encode()).hexdigest()
    return f"{digest[:8]}-{digest[8:12]}-{digest[12:16]}-{digest[16:20]}-{digest[20:32]}"

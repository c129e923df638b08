"""Reads the default loopback ports from ports.env (KEY=VALUE lines, # comments).

A variable of the same name in the environment wins, so a caller can move one stand-in
without editing the file.
"""
import os
from pathlib import Path

PORTS_FILE = Path(__file__).resolve().parent.parent / "ports.env"


def read_ports(path: Path = PORTS_FILE) -> dict[str, int]:
    ports: dict[str, int] = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if not line or line.startswith("#") or "=" not in line:
            continue
        key, value = line.split("=", 1)
        ports[key.strip()] = int(value.strip())
    return ports


def default_port(key: str) -> int:
    override = os.environ.get(key)
    if override:
        return int(override)
    return read_ports()[key]

"""File uploads (multipart form, field `file`), stored under the stand-in's uploads folder."""

from __future__ import annotations

import re
from email.parser import BytesParser
from email.policy import HTTP
from pathlib import Path
from typing import Optional

from .http_types import HttpError

_UNSAFE = re.compile(r"[^A-Za-z0-9._ -]")
MAX_BYTES = 50 * 1024 * 1024


def safe_file_name(name: str) -> str:
    base = name.replace("\\", "/").rsplit("/", 1)[-1]
    base = _UNSAFE.sub("_", base).strip(" .")
    return base[:120] or "upload"


def parse_file_field(content_type: str, body: bytes, field: str = "file") -> tuple[str, bytes]:
    if not content_type.lower().startswith("multipart/form-data"):
        raise HttpError(400, "Expected a multipart/form-data body")
    if len(body) > MAX_BYTES:
        raise HttpError(413, "File too large")
    message = BytesParser(policy=HTTP).parsebytes(
        b"Content-Type: " + content_type.encode("latin-1") + b"\r\nMIME-Version: 1.0\r\n\r\n" + body)
    if not message.is_multipart():
        raise HttpError(400, "Malformed multipart body")
    for part in message.iter_parts():
        if part.get_param("name", header="content-disposition") == field:
            filename: Optional[str] = part.get_filename()
            return filename or "upload", part.get_payload(decode=True) or b""
    raise HttpError(400, f"Missing form field '{field}'")


def store(folder: Path, filename: str, data: bytes) -> Path:
    folder.mkdir(parents=True, exist_ok=True)
    name = safe_file_name(filename)
    target = folder / name
    stem, dot, ext = name.partition(".") if not name.startswith(".") else (name, "", "")
    counter = 1
    while target.exists():
        counter += 1
        target = folder / (f"{stem}-{counter}{dot}{ext}")
    target.write_bytes(data)
    return target

"""Timestamps in the forms the interface reads."""

from __future__ import annotations

from datetime import datetime, timezone


def now() -> datetime:
    return datetime.now(timezone.utc)


def iso(moment: datetime | None = None) -> str:
    return (moment or now()).isoformat(timespec="seconds").replace("+00:00", "Z")


def parse_iso(text: str) -> datetime | None:
    try:
        return datetime.fromisoformat(text.replace("Z", "+00:00"))
    except (ValueError, AttributeError):
        return None


def time_ago(seconds: float) -> str:
    seconds = max(0, int(seconds))
    for limit, unit, size in ((60, "second", 1), (3600, "minute", 60), (86400, "hour", 3600),
                              (86400 * 30, "day", 86400), (86400 * 365, "month", 86400 * 30)):
        if seconds < limit:
            count = seconds // size
            if unit == "second":
                return "just now"
            return f"{count} {unit}{'' if count == 1 else 's'} ago"
    years = seconds // (86400 * 365)
    return f"{years} year{'' if years == 1 else 's'} ago"

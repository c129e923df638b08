"""Failure modes of the chat endpoint.

    {"status": 429, "split": true, "cut": true}

`status` answers every chat request with that status and an error body; `split` sends each event
line in two pieces broken in its middle; `cut` drops the connection halfway through the answer
(a stream then never sends `data: [DONE]`).
"""
from dataclasses import asdict, dataclass


class FaultError(ValueError):
    pass


@dataclass
class ChatFaults:
    status: int | None = None
    split: bool = False
    cut: bool = False

    def to_json(self) -> dict:
        return asdict(self)


def parse_faults(document: object) -> ChatFaults:
    if not isinstance(document, dict):
        raise FaultError("the fault setting must be a JSON object")
    unknown = set(document) - {"status", "split", "cut"}
    if unknown:
        raise FaultError(f"unknown members: {', '.join(sorted(unknown))}")
    status = document.get("status")
    if status is not None and not (isinstance(status, int) and 400 <= status <= 599):
        raise FaultError("`status` must be an HTTP error status")
    for flag in ("split", "cut"):
        if not isinstance(document.get(flag, False), bool):
            raise FaultError(f"`{flag}` must be true or false")
    return ChatFaults(status, document.get("split", False), document.get("cut", False))

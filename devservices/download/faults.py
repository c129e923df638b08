"""Failure modes the download stand-in can be told to show, and how they change an answer.

A fault setting is a JSON object:

    {"rules": [{"path": "/api/*", "status": 500},
               {"path": "/tools/*", "rate": 65536},
               {"path": "/api/*", "cut": 0.5}],
     "manifest": "wrong-checksum",
     "tools_members": ["tmux", "ttyd"]}

`rules` are tried in order and the first whose `path` (a shell-style pattern) matches applies; a rule's
`status` answers that status instead of the file, `rate` throttles the body to that many bytes per
second, `cut` closes the connection after that fraction of the body (the announced length stays the
full one).
"""
import fnmatch
import hashlib
import json
from dataclasses import dataclass, field

MANIFEST_FAULTS = ("wrong-checksum", "uppercase-checksum", "no-checksum", "not-json", "app-first")
NOT_JSON_BODY = b"<html><body><h1>502 Bad Gateway</h1></body></html>\n"


class FaultError(ValueError):
    pass


@dataclass
class Rule:
    path: str
    status: int | None = None
    rate: int | None = None
    cut: float | None = None

    def matches(self, path: str) -> bool:
        return fnmatch.fnmatchcase(path, self.path)


@dataclass
class Faults:
    rules: list[Rule] = field(default_factory=list)
    manifest: str | None = None
    tools_members: list[str] | None = None

    def rule_for(self, path: str) -> Rule | None:
        return next((rule for rule in self.rules if rule.matches(path)), None)

    def to_json(self) -> dict:
        return {
            "rules": [{k: v for k, v in vars(rule).items() if v is not None} for rule in self.rules],
            "manifest": self.manifest,
            "tools_members": self.tools_members,
        }


def _rule(item: dict) -> Rule:
    if not isinstance(item, dict) or not isinstance(item.get("path"), str):
        raise FaultError("each rule needs a string `path`")
    unknown = set(item) - {"path", "status", "rate", "cut"}
    if unknown:
        raise FaultError(f"unknown rule members: {', '.join(sorted(unknown))}")
    status, rate, cut = item.get("status"), item.get("rate"), item.get("cut")
    if status is not None and not (isinstance(status, int) and 100 <= status <= 599):
        raise FaultError("`status` must be an HTTP status code")
    if rate is not None and not (isinstance(rate, int) and rate > 0):
        raise FaultError("`rate` must be a positive number of bytes per second")
    if cut is not None and not (isinstance(cut, (int, float)) and 0 <= cut < 1):
        raise FaultError("`cut` must be a fraction from 0 up to (not including) 1")
    return Rule(item["path"], status, rate, cut)


def parse_faults(document: object) -> Faults:
    if not isinstance(document, dict):
        raise FaultError("the fault setting must be a JSON object")
    unknown = set(document) - {"rules", "manifest", "tools_members"}
    if unknown:
        raise FaultError(f"unknown members: {', '.join(sorted(unknown))}")
    manifest = document.get("manifest")
    if manifest is not None and manifest not in MANIFEST_FAULTS:
        raise FaultError(f"`manifest` must be one of {', '.join(MANIFEST_FAULTS)}")
    members = document.get("tools_members")
    if members is not None and not (isinstance(members, list) and all(isinstance(m, str) for m in members)):
        raise FaultError("`tools_members` must be a list of names")
    return Faults([_rule(item) for item in document.get("rules") or []], manifest, members)


def _wrong(checksum: str) -> str:
    return hashlib.sha256(b"not the published binary:" + checksum.encode()).hexdigest()


def apply_manifest_fault(body: bytes, fault: str | None) -> bytes:
    if fault is None:
        return body
    if fault == "not-json":
        return NOT_JSON_BODY
    manifest = json.loads(body)
    checksums = manifest.get("checksums", {})
    if fault == "wrong-checksum":
        manifest["checksums"] = {key: _wrong(value) for key, value in checksums.items()}
    elif fault == "uppercase-checksum":
        manifest["checksums"] = {key: value.upper() for key, value in checksums.items()}
    elif fault == "no-checksum":
        manifest.pop("checksums", None)
    elif fault == "app-first":
        manifest = {"app": manifest["app"], **{k: v for k, v in manifest.items() if k != "app"}}
    return (json.dumps(manifest, indent=2) + "\n").encode()

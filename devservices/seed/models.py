"""The fixed model catalogue shared by the OpenRouter stand-in and the curated list of the release builder."""
import json
from pathlib import Path

CATALOGUE_FILE = Path(__file__).resolve().parent / "openrouter-models.json"


def load_catalogue(path: Path = CATALOGUE_FILE) -> dict:
    return json.loads(path.read_text(encoding="utf-8"))


def recommended(catalogue: dict) -> list[dict]:
    """Models marked `recommended` (their rank), best first, as `id` and `name`."""
    ranked = [m for m in catalogue["models"] if "recommended" in m]
    ranked.sort(key=lambda m: m["recommended"])
    return [{"id": m["id"], "name": m["name"]} for m in ranked]

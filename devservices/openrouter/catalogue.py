"""The model listing as `GET /api/v1/models` answers it (`data` entries, prices as decimal strings)."""
from seed.models import load_catalogue

CREATED = 1748736000  # 2025-06-01


def listing_entry(model: dict) -> dict:
    entry = {
        "id": model["id"],
        "name": model["name"],
        "created": CREATED,
        "description": f"{model['name']} (stand-in catalogue entry).",
        "pricing": {"prompt": model["prompt"], "completion": model["completion"], "request": "0", "image": "0"},
        "architecture": {"modality": "text->text", "tokenizer": "Other"},
    }
    if "context_length" in model:
        entry["context_length"] = model["context_length"]
    return entry


def models_listing() -> dict:
    return {"data": [listing_entry(model) for model in load_catalogue()["models"]]}


def known_model_ids() -> set[str]:
    return {model["id"] for model in load_catalogue()["models"]}

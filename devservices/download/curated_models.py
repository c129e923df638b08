"""The curated OpenRouter list `/openrouter-models.json`: `hash`, `updated`, `recommended`."""
import hashlib
import json


def curated_list(recommended: list[dict], updated: str) -> dict:
    # The hash depends on the recommendation only, so it changes exactly when the list does.
    canonical = json.dumps(recommended, sort_keys=True, separators=(",", ":")).encode()
    return {
        "hash": hashlib.sha256(canonical).hexdigest()[:16],
        "updated": updated,
        "recommended": recommended,
    }

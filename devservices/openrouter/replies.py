"""Deterministic answers: "Say X" answers X, anything else is echoed back with the model's id."""
import hashlib
import json
import re

CREATED = 1748736000
SAY = re.compile(r"^\s*say\s+(.+?)\s*$", re.IGNORECASE | re.DOTALL)


def message_text(message: dict) -> str:
    content = message.get("content")
    if isinstance(content, list):  # multi-part content: keep the text parts
        return "".join(part.get("text", "") for part in content if isinstance(part, dict))
    return content if isinstance(content, str) else ""


def reply_text(model: str, messages: list[dict], max_tokens: int | None = None) -> str:
    question = next((message_text(m) for m in reversed(messages) if m.get("role") == "user"), "")
    said = SAY.match(question)
    reply = said.group(1) if said else f"Echo from {model}: {question}"
    if max_tokens:
        reply = "".join(tokens(reply)[:max_tokens]).rstrip()
    return reply


def tokens(text: str) -> list[str]:
    """Word-sized pieces that join back to exactly `text`; the stream sends one per event."""
    return re.findall(r"\s*\S+\s*|\s+", text)


def generation_id(model: str, messages: list[dict]) -> str:
    seed = json.dumps([model, messages], sort_keys=True).encode()
    return "gen-standin-" + hashlib.sha256(seed).hexdigest()[:20]


def _usage(messages: list[dict], reply: str) -> dict:
    prompt = sum(len(tokens(message_text(m))) for m in messages)
    completion = len(tokens(reply))
    return {"prompt_tokens": prompt, "completion_tokens": completion, "total_tokens": prompt + completion}


def completion(gen_id: str, model: str, messages: list[dict], reply: str) -> dict:
    return {
        "id": gen_id,
        "provider": "Stand-in",
        "model": model,
        "object": "chat.completion",
        "created": CREATED,
        "choices": [{"index": 0, "finish_reason": "stop",
                     "message": {"role": "assistant", "content": reply}}],
        "usage": _usage(messages, reply),
    }


def stream_chunks(gen_id: str, model: str, messages: list[dict], reply: str) -> list[dict]:
    """The chunk objects of a streamed answer, in order; the caller adds `data: [DONE]`."""
    def chunk(delta: dict, finish: str | None = None, **extra) -> dict:
        return {"id": gen_id, "provider": "Stand-in", "model": model, "object": "chat.completion.chunk",
                "created": CREATED, "choices": [{"index": 0, "delta": delta, "finish_reason": finish}], **extra}

    pieces = tokens(reply) or [""]
    chunks = [chunk({"role": "assistant", "content": pieces[0]})]
    chunks += [chunk({"content": piece}) for piece in pieces[1:]]
    chunks.append(chunk({}, "stop", usage=_usage(messages, reply)))
    return chunks

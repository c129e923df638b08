import json
import socket
from urllib.parse import urlsplit

from tests.support import StandinTestCase, fetch

KEY = "sk-or-v1-test-key"
MODEL = "openai/gpt-4.1-mini"


def read_chunked(base: str, body: dict, key: str = KEY) -> tuple[int, list[bytes], bool]:
    """Posts a chat request over a plain socket and returns the status, the body's HTTP chunks as
    sent, and whether the terminating empty chunk arrived."""
    parts = urlsplit(base)
    payload = json.dumps(body).encode()
    request = (f"POST /api/v1/chat/completions HTTP/1.1\r\nHost: {parts.netloc}\r\n"
               f"Authorization: Bearer {key}\r\nContent-Type: application/json\r\n"
               f"Content-Length: {len(payload)}\r\nConnection: close\r\n\r\n").encode() + payload
    with socket.create_connection((parts.hostname, parts.port), timeout=10) as connection:
        connection.sendall(request)
        raw = b""
        while data := connection.recv(65536):
            raw += data
    head, _, rest = raw.partition(b"\r\n\r\n")
    status = int(head.split()[1])
    chunks, finished = [], False
    while rest:
        size_line, _, rest = rest.partition(b"\r\n")
        size = int(size_line, 16)
        if size == 0:
            finished = True
            break
        chunks.append(rest[:size])
        rest = rest[size + 2:]
    return status, chunks, finished


def stream_reply(text: str) -> tuple[str, bool]:
    """Reads an event stream the way the chat does: complete lines only, `data: ` lines, until [DONE]."""
    reply, done = "", False
    for line in text.split("\n"):
        if line == "data: [DONE]":
            done = True
        elif line.startswith("data: "):
            reply += json.loads(line[6:])["choices"][0]["delta"].get("content", "")
    return reply, done


class OpenRouterTest(StandinTestCase):
    def setUp(self):
        self.base = self.start("serve-openrouter", "--api-key", KEY, "--chunk-delay-ms", "0")

    def chat(self, body: dict, key: str | None = KEY, origin: str | None = None):
        headers = {"Content-Type": "application/json"}
        if key is not None:
            headers["Authorization"] = f"Bearer {key}"
        if origin:
            headers["Origin"] = origin
        return fetch(self.base + "/api/v1/chat/completions", "POST", json.dumps(body).encode(), headers)

    def set_faults(self, setting: dict):
        self.assertEqual(fetch(self.base + "/__standin/fault", "PUT", json.dumps(setting).encode()).status, 200)

    def test_model_listing_has_free_paid_and_partly_described_models(self):
        answer = fetch(self.base + "/api/v1/models")
        self.assertEqual(answer.status, 200)
        models = {m["id"]: m for m in json.loads(answer.body)["data"]}
        for model in models.values():
            self.assertIsInstance(model["name"], str)
            self.assertIsInstance(model["pricing"]["prompt"], str)
            self.assertIsInstance(model["pricing"]["completion"], str)
        free = lambda m: float(m["pricing"]["prompt"]) == 0 and float(m["pricing"]["completion"]) == 0
        kinds = {
            "free": any(free(m) for m in models.values()),
            "paid": any(not free(m) for m in models.values()),
            "free prompt only": any(float(m["pricing"]["prompt"]) == 0 and not free(m) for m in models.values()),
            "no context length": any("context_length" not in m for m in models.values()),
            "context length 131072": any(m.get("context_length") == 131072 for m in models.values()),
        }
        self.assertEqual([kind for kind, present in kinds.items() if not present], [])
        self.assertIn(MODEL, models)

    def test_head_and_preflight_answer_a_custom_scheme_origin(self):
        head = fetch(self.base + "/api/v1/models", "HEAD", headers={"Origin": "vyre://localhost"})
        self.assertEqual((head.status, head.body), (200, b""))
        self.assertEqual(head.headers["Access-Control-Allow-Origin"], "vyre://localhost")
        preflight = fetch(self.base + "/api/v1/chat/completions", "OPTIONS", headers={
            "Origin": "vyre://localhost", "Access-Control-Request-Method": "POST",
            "Access-Control-Request-Headers": "authorization, content-type"})
        self.assertEqual(preflight.status, 204)
        self.assertEqual(preflight.headers["Access-Control-Allow-Origin"], "vyre://localhost")
        self.assertIn("POST", preflight.headers["Access-Control-Allow-Methods"])
        self.assertIn("authorization", preflight.headers["Access-Control-Allow-Headers"].lower())

    def test_missing_or_wrong_key_answers_401_with_a_json_error(self):
        for key in (None, "", "sk-or-v1-wrong"):
            with self.subTest(key=key):
                answer = self.chat({"model": MODEL, "messages": [{"role": "user", "content": "hi"}]}, key=key,
                                   origin="vyre://localhost")
                self.assertEqual(answer.status, 401)
                self.assertEqual(json.loads(answer.body)["error"]["code"], 401)
                self.assertEqual(answer.headers["Access-Control-Allow-Origin"], "vyre://localhost")

    def test_bad_requests_answer_400(self):
        for body in ({"messages": [{"role": "user", "content": "hi"}]},
                     {"model": "nobody/no-such-model", "messages": [{"role": "user", "content": "hi"}]},
                     {"model": MODEL, "messages": []}):
            with self.subTest(body=body):
                answer = self.chat(body)
                self.assertEqual(answer.status, 400)
                self.assertIn("message", json.loads(answer.body)["error"])

    def test_plain_completion_is_deterministic(self):
        cases = [
            ({"messages": [{"role": "user", "content": "Say OK"}], "max_tokens": 5}, "OK"),
            ({"messages": [{"role": "user", "content": "first"}, {"role": "assistant", "content": "x"},
                           {"role": "user", "content": "what is 2+2?"}]}, f"Echo from {MODEL}: what is 2+2?"),
        ]
        for body, reply in cases:
            with self.subTest(reply=reply):
                answer = self.chat({"model": MODEL, **body})
                self.assertEqual(answer.status, 200)
                self.assertEqual(json.loads(answer.body)["choices"][0]["message"]["content"], reply)

    def test_stream_carries_the_same_reply_as_deltas_and_ends_with_done(self):
        body = {"model": MODEL, "messages": [{"role": "user", "content": "tell me **something** new"}]}
        plain = json.loads(self.chat(body).body)["choices"][0]["message"]["content"]
        answer = self.chat({**body, "stream": True})
        self.assertEqual(answer.status, 200)
        self.assertTrue(answer.headers["Content-Type"].startswith("text/event-stream"))
        text = answer.body.decode()
        self.assertEqual(stream_reply(text), (plain, True))
        self.assertTrue(text.rstrip("\n").endswith("data: [DONE]"))
        self.assertGreater(text.count("data: {"), 2, "the reply comes in several events")

    def test_split_fault_breaks_lines_across_chunks_without_changing_the_stream(self):
        body = {"model": MODEL, "messages": [{"role": "user", "content": "split me please"}], "stream": True}
        _, whole, _ = read_chunked(self.base, body)
        self.set_faults({"split": True})
        status, pieces, finished = read_chunked(self.base, body)
        self.assertEqual((status, finished), (200, True))
        self.assertTrue(any(not piece.endswith(b"\n") and b"data: " in piece for piece in pieces))
        self.assertEqual(b"".join(pieces), b"".join(whole))

    def test_error_and_cut_faults(self):
        body = {"model": MODEL, "messages": [{"role": "user", "content": "hello"}], "stream": True}
        self.set_faults({"status": 429})
        answer = self.chat(body)
        self.assertEqual(answer.status, 429)
        self.assertEqual(json.loads(answer.body)["error"]["code"], 429)
        self.set_faults({"cut": True})
        status, pieces, finished = read_chunked(self.base, body)
        self.assertEqual(status, 200)
        self.assertFalse(finished)
        self.assertNotIn(b"[DONE]", b"".join(pieces))
        self.assertEqual(fetch(self.base + "/__standin/fault", "DELETE").status, 200)
        self.assertEqual(stream_reply(self.chat(body).body.decode())[1], True)

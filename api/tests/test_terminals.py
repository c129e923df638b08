"""Interactive terminals, web terminal pages served per port, and uploads typed into a terminal."""

import http.client
import json
import unittest
from pathlib import Path
from urllib.parse import quote

from support import wait_for, StandinTestCase


def web_get(port, path):
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    conn.request("GET", path)
    response = conn.getresponse()
    body = response.read()
    conn.close()
    return response.status, body


def web_post(port, path, payload):
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    conn.request("POST", path, body=json.dumps(payload), headers={"Content-Type": "application/json"})
    response = conn.getresponse()
    response.read()
    conn.close()
    return response.status


def multipart(filename, data, field="file"):
    boundary = "vyreTestBoundary"
    body = (f"--{boundary}\r\nContent-Disposition: form-data; name=\"{field}\"; filename=\"{filename}\"\r\n"
            f"Content-Type: application/octet-stream\r\n\r\n").encode() + data + f"\r\n--{boundary}--\r\n".encode()
    return body, {"Content-Type": f"multipart/form-data; boundary={boundary}"}


class TerminalTest(StandinTestCase):
    def open(self, workspace, provider):
        return self.s.request("POST", f"/api/terminal/open?workspace={quote(workspace)}&provider={provider}")

    def pane_text(self, port):
        return json.loads(web_get(port, "/pane")[1])["content"]

    def test_open_type_and_close_a_terminal(self):
        status, _, opened = self.open("R&D sandbox", "auto")
        self.assertEqual(status, 200, opened)
        self.assertEqual((opened["key"], opened["provider"]), ("R&D sandbox:claude", "claude"))
        self.assertNotIn("error", opened)
        status, page = web_get(opened["port"], "/")
        self.assertEqual(status, 200)
        self.assertIn(b"<pre id=\"pane\"", page)
        wait_for(lambda: "interactive session in R&D sandbox" in self.pane_text(opened["port"]), message="banner")
        self.assertEqual(self.open("R&D sandbox", "auto")[2]["port"], opened["port"], "opening again reuses it")

        key = quote(opened["key"], safe="")
        status, _, _ = self.s.request("POST", f"/api/terminal/type/{key}", {"text": "/tmp/upload.png"})
        self.assertEqual(status, 200)
        wait_for(lambda: "/tmp/upload.png" in self.pane_text(opened["port"]), message="typed text")
        self.assertEqual(web_post(opened["port"], "/keys", {"key": "Enter"}), 200)
        wait_for(lambda: "Looking into: /tmp/upload.png" in self.pane_text(opened["port"]), message="agent reply")

        self.assertEqual(self.s.request("DELETE", f"/api/terminal/close/{key}")[0], 200)
        self.assertFalse(self.s.service.tmux.has_session(opened["tmux"]))
        self.assertEqual(self.s.request("POST", f"/api/terminal/type/{key}", {"text": "x"})[0], 404)

    def test_open_refusals_carry_an_error_text(self):
        cases = [("no-such-workspace", "auto", "Unknown workspace: no-such-workspace"),
                 ("northwind", "copilot", "Provider not available on this location: copilot")]
        for workspace, provider, message in cases:
            with self.subTest(workspace=workspace, provider=provider):
                status, _, body = self.open(workspace, provider)
                self.assertGreaterEqual(status, 400)
                self.assertEqual(body, {"error": message})

    def test_web_terminal_for_a_session_and_its_write_flag(self):
        status, _, opened = self.open("general", "codex")
        self.assertEqual((status, opened["key"]), (200, "general:codex"))
        tmux_name = opened["tmux"]
        for writable, key_status in (("false", 403), ("true", 200)):
            with self.subTest(writable=writable):
                status, _, started = self.s.request("POST", f"/api/ttyd/start/{tmux_name}?writable={writable}")
                self.assertEqual(status, 200)
                self.assertGreater(started["port"], 0)
                self.assertEqual(web_post(started["port"], "/keys", {"text": "hi"}), key_status)
                self.assertEqual(self.s.request("DELETE", f"/api/ttyd/stop/{tmux_name}")[0], 200)
                with self.assertRaises(OSError):
                    web_get(started["port"], "/pane")
        for name, status in (("no-such-tmux", 404), ("%3Dx%3A0", 400), ("a.b", 400)):
            with self.subTest(name=name):
                self.assertEqual(self.s.request("POST", f"/api/ttyd/start/{name}?writable=true")[0], status)
        self.s.request("DELETE", "/api/terminal/close/general%3Acodex")

    def test_upload_stores_file_inside_uploads_folder(self):
        uploads = Path(self.s.service.uploads_dir).resolve()
        cases = [("notes.md", "notes.md"), ("../../escape.txt", "escape.txt"), ("..", "upload"),
                 ("notes.md", "notes-2.md")]
        for sent, stored in cases:
            with self.subTest(name=sent):
                body, headers = multipart(sent, b"hello\r\nworld")
                status, _, answer = self.s.request("POST", "/api/upload/", raw=body, headers=headers)
                self.assertEqual(status, 200, answer)
                path = Path(answer["path"])
                self.assertEqual((path.parent, path.name), (uploads, stored))
                self.assertEqual(path.read_bytes(), b"hello\r\nworld")
        body, headers = multipart("x.txt", b"x", field="other")
        self.assertEqual(self.s.request("POST", "/api/upload/", raw=body, headers=headers)[0], 400)


if __name__ == "__main__":
    unittest.main()

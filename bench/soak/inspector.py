"""A minimal client of WebKit's remote inspector (WEBKIT_INSPECTOR_HTTP_SERVER), standard library only: one
WebSocket to the page's inspector socket, commands sent to the page's target, answers matched by id."""

import base64
import json
import os
import socket
import struct


class Inspector:
    def __init__(self, host, port, path="/socket/1/1/WebPage"):
        self.sock = socket.create_connection((host, port), timeout=120)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                           f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(1)
            if not chunk:
                raise ConnectionError("the inspector closed the connection during the handshake")
            head += chunk
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise ConnectionError(f"the inspector refused the WebSocket: {head[:200]!r}")
        self.next_id = 0
        self.target = None
        while self.target is None:
            message = self._receive()
            if message.get("method") == "Target.targetCreated":
                self.target = message["params"]["targetInfo"]["targetId"]

    def _send(self, text):
        payload = text.encode()
        mask = os.urandom(4)
        size = len(payload)
        header = bytes([0x81]) + (bytes([0x80 | size]) if size < 126 else
                                  bytes([0x80 | 126]) + struct.pack(">H", size) if size < 65536 else
                                  bytes([0x80 | 127]) + struct.pack(">Q", size))
        self.sock.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))

    def _read_exactly(self, count):
        data = bytearray()
        while len(data) < count:
            chunk = self.sock.recv(min(count - len(data), 1 << 20))
            if not chunk:
                raise ConnectionError("the inspector closed the connection")
            data += chunk
        return bytes(data)

    def _receive(self):
        message = b""
        while True:
            first, second = self._read_exactly(2)
            size = second & 0x7F
            if size == 126:
                size = struct.unpack(">H", self._read_exactly(2))[0]
            elif size == 127:
                size = struct.unpack(">Q", self._read_exactly(8))[0]
            payload = self._read_exactly(size)
            if first & 0x0F in (0x8, 0x9, 0xA):
                continue  # close, ping and pong carry no inspector message
            message += payload
            if first & 0x80:
                return json.loads(message)

    def call(self, method, params=None):
        """Sends a command to the page and answers its result."""
        self.next_id += 1
        inner = json.dumps({"id": self.next_id, "method": method, "params": params or {}})
        self._send(json.dumps({"id": self.next_id, "method": "Target.sendMessageToTarget",
                               "params": {"targetId": self.target, "message": inner}}))
        while True:
            message = self._receive()
            if message.get("method") == "Target.targetCreated":
                # A navigation that moved the page to a new web process: later commands go to its new target.
                self.target = message["params"]["targetInfo"]["targetId"]
            if message.get("method") == "Target.dispatchMessageFromTarget":
                inner_message = json.loads(message["params"]["message"])
                if inner_message.get("id") == self.next_id:
                    if "error" in inner_message:
                        raise RuntimeError(f"{method}: {inner_message['error']}")
                    return inner_message.get("result", {})

    def js_heap_bytes(self):
        """The live JavaScript heap after a full collection: the sum of the heap snapshot's node sizes."""
        snapshot = json.loads(self.call("Heap.snapshot")["snapshotData"])
        nodes = snapshot["nodes"]
        # Each node is [id, size, class index, flags] (and more fields in later formats): the size is second.
        stride = snapshot.get("nodeFieldCount", 4)
        return sum(nodes[i + 1] for i in range(0, len(nodes), stride))

    def close(self):
        self.sock.close()

"""Writes a response body from a file or bytes in blocks, optionally throttled or cut short."""
import socket
import time

BLOCK = 256 * 1024


def _blocks(source, length: int, block: int):
    if isinstance(source, bytes):
        for start in range(0, length, block):
            yield source[start:start + block]
        return
    with open(source, "rb") as handle:
        while chunk := handle.read(block):
            yield chunk


def send_body(handler, source, length: int, rate: int | None = None, cut: float | None = None) -> None:
    """`source` is bytes or a file path; a file is never read whole.

    `rate` limits the pace to about that many bytes per second; `cut` sends only that fraction of
    `length` bytes and then drops the connection.
    """
    limit = int(length * cut) if cut is not None else length
    block = min(BLOCK, max(1024, rate // 10)) if rate else BLOCK
    sent = 0
    started = time.monotonic()
    try:
        for chunk in _blocks(source, length, block):
            chunk = chunk[:limit - sent]
            if not chunk:
                break
            handler.wfile.write(chunk)
            sent += len(chunk)
            if rate:
                ahead = sent / rate - (time.monotonic() - started)
                if ahead > 0:
                    time.sleep(ahead)
        if cut is not None:
            handler.wfile.flush()
            handler.close_connection = True
            handler.connection.shutdown(socket.SHUT_RDWR)
    except (BrokenPipeError, ConnectionResetError):
        handler.close_connection = True

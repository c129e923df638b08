"""Waits until a URL answers with any HTTP status: `python3 -m standin_common.wait_ready URL [SECONDS]`."""
import sys
import time
import urllib.error
import urllib.request


def wait_ready(url: str, seconds: float) -> bool:
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            with urllib.request.urlopen(url, timeout=2):
                return True
        except urllib.error.HTTPError:
            return True
        except OSError:
            time.sleep(0.2)
    return False


if __name__ == "__main__":
    ok = wait_ready(sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 20)
    sys.exit(0 if ok else 1)

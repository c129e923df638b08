"""ASGI entry point: `vyre_api.main:app`, for servers such as `python3 -m uvicorn vyre_api.main:app`.

Importing this module builds nothing; the stand-in starts on the server's lifespan start-up, or on
the first request when the server sends no lifespan events. Settings come from the environment.
"""

from __future__ import annotations

from .app import StandinApp
from .asgi import AsgiAdapter
from .config import Settings

app = AsgiAdapter(lambda: StandinApp(Settings.from_env()))

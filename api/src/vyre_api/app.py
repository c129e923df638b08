"""One running stand-in: the service parts plus the router that answers requests for them."""

from __future__ import annotations

from .config import Settings
from .http_types import Request, Response
from .routes import build_router
from .service import Service


class StandinApp:
    def __init__(self, settings: Settings) -> None:
        self.settings = settings
        self.service = Service(settings)
        self.router = build_router(self.service)

    def start(self) -> None:
        self.service.start()

    def handle(self, request: Request) -> Response:
        return self.router.handle(request)

    def stop(self) -> None:
        self.service.stop()

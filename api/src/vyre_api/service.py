"""The composition root: builds every part of the stand-in over one state folder and tmux socket."""

from __future__ import annotations

import logging
import threading

from . import seeder
from .config import Settings
from .faults import Faults
from .generation import Generator
from .handoffs import HandoffStore
from .inbox import Inbox
from .orchestrator import Orchestrator
from .providers import Providers
from .sessions import SessionStore
from .terminals import Terminals
from .tmux import Tmux
from .web_terminal import WebTerminals
from .workspaces import Workspaces

log = logging.getLogger("vyre_api")


class Service:
    def __init__(self, settings: Settings) -> None:
        self.settings = settings
        home = settings.home
        self.home = home
        self.state_dir = home / "state"
        self.state_dir.mkdir(parents=True, exist_ok=True)
        self.uploads_dir = home / "uploads"
        self.stopping = threading.Event()
        self.identity = settings.identity

        self.tmux = Tmux(settings.tmux_socket)
        self.tmux.kill_server()  # leftovers of an earlier run on this socket
        self.faults = Faults(settings.faults)
        # Graphs placed by the load knob, served instead of the one built from a service's files.
        self.placed_graphs: dict[tuple[str, str], dict] = {}
        self.handoffs = HandoffStore(self.state_dir / "handoffs.json")
        self.sessions = SessionStore(self.tmux, self.state_dir / "sessions.json", home / "sessions",
                                     settings.session_timebox_seconds)
        self.handoffs.session_lookup = self.sessions.get
        self.inbox = Inbox(self.state_dir)
        self.providers = Providers(self.state_dir / "providers.json")
        self.workspaces = Workspaces(self.state_dir / "workspaces.json", self._pending_count)
        self.web_terminals = WebTerminals(self.tmux, "127.0.0.1")
        self.terminals = Terminals(self.tmux, self.web_terminals, self.providers, self.workspaces.root_of,
                                   home / "terminals")
        self.generator = Generator(lambda: self.providers.pick_cli("auto"), settings.generate_seconds)
        self.orchestrator = Orchestrator(
            self.state_dir / "orchestrator.json", self.handoffs, self.sessions, self.providers, self.inbox,
            self.workspaces.service_path, enabled=settings.orchestrator_enabled,
            interval_seconds=settings.orchestrator_interval_seconds, max_live=settings.max_live_sessions,
            step_seconds=settings.agent_step_seconds)
        self.orchestrator.after_spawn.append(self._serve_terminal_if_asked)
        self.sessions.on_finished(self._stop_session_terminal)

        if self.handoffs.is_empty() and self.workspaces.is_empty():
            roots = seeder.build_repositories(home / "workspaces")
            seeder.seed_records(self.handoffs, self.sessions, self.inbox, self.workspaces, roots)
        if settings.seed_sessions or settings.seed_queue:
            seeder.seed_synthetic(self.handoffs, self.sessions, settings.seed_sessions, settings.seed_queue)

    def _pending_count(self, project: str, service: str) -> int:
        return sum(1 for h in self.handoffs.all() if h["project"] == project and h["service"] == service
                   and h["phase"] in ("queued", "blocked"))

    def _serve_terminal_if_asked(self, item: dict, record: dict) -> None:
        # Some handoffs get a terminal web server of the service's own, reported as the session's port.
        if item.get("serve_terminal"):
            port = self.web_terminals.start(record["tmux_session"], writable=True).port
            self.sessions.set_ttyd_port(record["session_id"], port)

    def _stop_session_terminal(self, record: dict) -> None:
        if record.get("ttyd_port"):
            self.web_terminals.stop(record["tmux_session"])

    def start(self) -> None:
        live_handoffs = {hid for r in self.sessions.live_records() for hid in r.get("handoff_ids", [])}
        for item in self.handoffs.all():
            if item["phase"] == "running" and item["id"] not in live_handoffs and not item.get("synthetic"):
                if not (self.settings.start_agents and self.orchestrator.spawn(item)):
                    self.handoffs.update(item["id"], phase="queued")
        self.sessions.start_monitor()
        self.orchestrator.start()

    def stop(self) -> None:
        self.stopping.set()
        self.orchestrator.stop()
        self.sessions.stop()
        self.web_terminals.stop_all()
        self.tmux.kill_server()
        self.tmux.remove_socket()

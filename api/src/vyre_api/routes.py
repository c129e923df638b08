"""The HTTP interface of the stand-in: every /api endpoint the interface uses, plus /__standin knobs."""

from __future__ import annotations

from pathlib import Path

from . import __version__, changes, code_graph, seeder, uploads
from .http_types import HttpError, Request, Response, event_stream, json_response
from .pane_stream import pane_events
from .router import Router
from .service import Service
from .handoffs import PHASES
from .sessions import is_live
from .tmux import TmuxError, safe_session_name
from .workspace_scan import scan


def _require(body: dict, *names: str) -> list:
    missing = [n for n in names if not isinstance(body.get(n), str) or not body.get(n)]
    if missing:
        raise HttpError(400, f"Missing field: {', '.join(missing)}")
    return [body[n] for n in names]


def build_router(svc: Service) -> Router:
    r = Router()
    r.add_pre_hook(svc.faults.pre_hook)
    add = r.add

    # Health -------------------------------------------------------------------------------
    add("GET", "/api/health", lambda req: json_response(
        {"status": "ok", "version": __version__, "identity": svc.identity, "service": "vyre-api-standin"}))

    # Sessions -----------------------------------------------------------------------------
    add("GET", "/api/sessions", lambda req: json_response(svc.sessions.listing()))

    def session_or_404(session_id: str) -> dict:
        record = svc.sessions.get(session_id)
        if record is None:
            raise HttpError(404, f"Session not found: {session_id}")
        return record

    def get_session(req: Request) -> Response:
        return json_response(svc.sessions.public(session_or_404(req.params["id"])))

    def get_pane(req: Request) -> Response:
        session_or_404(req.params["id"])
        return json_response({"session_id": req.params["id"], "content": svc.sessions.pane(req.params["id"]) or ""})

    def kill_session(req: Request) -> Response:
        record = session_or_404(req.params["id"])
        if is_live(record):
            killed = svc.sessions.kill(record["session_id"])
            return json_response({"success": True, "status": killed["status"] if killed else "killed"})
        if record["status"] in ("failed", "timed_out") and not record.get("synthetic"):
            started = svc.orchestrator.requeue(record)
            return json_response({"success": True, "status": "requeued", "restarted": started})
        return json_response({"success": True, "status": record["status"]})

    def remove_session(req: Request) -> Response:
        record = session_or_404(req.params["id"])
        if is_live(record):
            raise HttpError(409, "Session is still running; stop it first")
        svc.sessions.remove(record["session_id"])
        removed = svc.handoffs.remove(record.get("handoff_ids", []))
        for item in removed:
            root = svc.workspaces.root_of(item["project"])
            if root:
                doc = root / "quenlor-config" / "handoffs" / item["service"] / f"{item['slug']}.md"
                doc.unlink(missing_ok=True)
        return json_response({"success": True, "removed_handoffs": [h["id"] for h in removed]})

    add("GET", "/api/sessions/<id>", get_session)
    add("GET", "/api/sessions/<id>/pane", get_pane)
    add("DELETE", "/api/sessions/<id>", kill_session)
    add("DELETE", "/api/sessions/<id>/remove", remove_session)
    add("POST", "/api/sessions/<id>/remove", remove_session)

    def sse_pane(req: Request) -> Response:
        session_or_404(req.params["id"])
        return event_stream(pane_events(svc.sessions, req.params["id"], svc.stopping))

    add("GET", "/api/sse/pane/<id>", sse_pane)

    # Queue and handoffs -------------------------------------------------------------------
    def get_queue(req: Request) -> Response:
        q = req.query
        items = svc.handoffs.query(q.get("project", ""), q.get("service", ""), q.get("phase", ""), q.get("q", ""))
        return json_response({"items": items, "total": len(items)})

    def get_handoff(req: Request) -> Response:
        detail = svc.handoffs.detail(req.params["id"])
        if detail is None:
            raise HttpError(404, f"Handoff not found: {req.params['id']}")
        return json_response(detail)

    def handoff_content(req: Request) -> Response:
        record = session_or_404(req.params["id"])
        docs = []
        for handoff_id in record.get("handoff_ids", []):
            item = svc.handoffs.get(handoff_id)
            if item and item.get("content"):
                docs.append({"id": item["id"], "slug": item["slug"], "content": item["content"]})
        return json_response({"session_id": record["session_id"], "handoffs": docs})

    add("GET", "/api/queue", get_queue)
    add("GET", "/api/handoffs/<id>", get_handoff)
    add("GET", "/api/handoff-content/<id>", handoff_content)

    # Changes, projects, graph -------------------------------------------------------------
    def service_repo(req: Request) -> Path:
        path = svc.workspaces.service_path(req.params["project"], req.params["service"])
        if path is None:
            raise HttpError(404, f"Unknown project or service: {req.params['project']}/{req.params['service']}")
        return path

    add("GET", "/api/changes/<project>/<service>", lambda req: json_response(changes.change_summary(service_repo(req))))
    add("GET", "/api/projects", lambda req: json_response(svc.workspaces.projects()))
    def graph(req: Request) -> Response:
        placed = svc.placed_graphs.get((req.params["project"], req.params["service"]))
        if placed is not None:
            return json_response(placed)
        return json_response(code_graph.build(req.params["project"], req.params["service"], service_repo(req)))

    add("GET", "/api/graph/<project>/<service>/json", graph)

    # Providers and location ---------------------------------------------------------------
    add("GET", "/api/providers", lambda req: json_response(svc.providers.listing()))

    def detect_provider(req: Request) -> Response:
        found = svc.providers.detect(req.params["id"])
        if found is None:
            raise HttpError(404, f"Unknown provider: {req.params['id']}")
        return json_response(found)

    def save_provider(req: Request) -> Response:
        body = req.json_object()
        (provider_id,) = _require(body, "provider_id")
        saved = svc.providers.save(provider_id, body)
        if saved is None:
            raise HttpError(404, f"Unknown provider: {provider_id}")
        return json_response({"success": True, "provider": saved})

    def save_priorities(req: Request) -> Response:
        priorities = req.json_object().get("priorities")
        if not isinstance(priorities, dict):
            raise HttpError(400, "priorities must be an object of provider id to position")
        return json_response({"success": True, "order": svc.providers.set_priorities(priorities)})

    add("GET", "/api/providers/detect/<id>", detect_provider)
    add("POST", "/api/providers/detect/<id>", detect_provider)
    add("PUT", "/api/providers/save", save_provider)
    add("POST", "/api/providers/save", save_provider)
    add("PUT", "/api/providers/priorities", save_priorities)
    add("GET", "/api/locations/self", lambda req: json_response(svc.providers.location_self(svc.identity)))

    # Terminals ----------------------------------------------------------------------------
    def open_terminal(req: Request) -> Response:
        q = req.query
        body = req.json_object() if req.body else {}
        status, answer = svc.terminals.open(q.get("workspace") or body.get("workspace", ""),
                                            q.get("provider") or body.get("provider", "auto"))
        return json_response(answer, status)

    def close_terminal(req: Request) -> Response:
        if not svc.terminals.close(req.params["key"]):
            raise HttpError(404, f"No open terminal: {req.params['key']}")
        return json_response({"success": True})

    def type_terminal(req: Request) -> Response:
        text = req.json_object().get("text")
        if not isinstance(text, str):
            raise HttpError(400, "text must be a string")
        try:
            typed = svc.terminals.type_text(req.params["key"], text)
        except TmuxError as exc:
            raise HttpError(410, f"Terminal is gone: {exc}") from None
        if not typed:
            raise HttpError(404, f"No open terminal: {req.params['key']}")
        return json_response({"success": True})

    def ttyd_start(req: Request) -> Response:
        name = req.params["tmux"]
        if safe_session_name(name) != name:
            raise HttpError(400, f"Invalid tmux session name: {name}")
        if not svc.tmux.has_session(name):
            raise HttpError(404, f"No tmux session: {name}")
        writable = req.query.get("writable", "false").lower() in ("1", "true", "yes")
        terminal = svc.web_terminals.start(name, writable=writable)
        return json_response({"port": terminal.port, "tmux": name, "writable": writable})

    def ttyd_stop(req: Request) -> Response:
        return json_response({"success": svc.web_terminals.stop(req.params["tmux"])})

    add("POST", "/api/terminal/open", open_terminal)
    add("DELETE", "/api/terminal/close/<key>", close_terminal)
    add("POST", "/api/terminal/type/<key>", type_terminal)
    add("POST", "/api/ttyd/start/<tmux>", ttyd_start)
    add("DELETE", "/api/ttyd/stop/<tmux>", ttyd_stop)
    add("POST", "/api/ttyd/stop/<tmux>", ttyd_stop)

    # Upload -------------------------------------------------------------------------------
    def upload(req: Request) -> Response:
        name, data = uploads.parse_file_field(req.headers.get("content-type", ""), req.body)
        stored = uploads.store(svc.uploads_dir, name, data)
        return json_response({"path": str(stored), "filename": stored.name, "size": len(data)})

    add("POST", "/api/upload", upload)

    # Orchestrator -------------------------------------------------------------------------
    add("GET", "/api/orchestrator", lambda req: json_response(svc.orchestrator.state()))
    add("POST", "/api/orchestrator/enable", lambda req: json_response(svc.orchestrator.set_enabled(True)))
    add("POST", "/api/orchestrator/disable", lambda req: json_response(svc.orchestrator.set_enabled(False)))

    def run_cycle(req: Request) -> Response:
        spawned = svc.orchestrator.cycle()
        return json_response({"spawned": spawned, **svc.orchestrator.state()})

    add("POST", "/api/orchestrator/cycle", run_cycle)

    # Workspaces ---------------------------------------------------------------------------
    ws = svc.workspaces
    add("GET", "/api/workspaces", lambda req: json_response(ws.listing()))

    def unregister(req: Request) -> Response:
        body = req.json_object() if req.body else {}
        path = body.get("path") or req.query.get("path", "")
        if not path:
            raise HttpError(400, "Missing field: path")
        return json_response(ws.unregister(path))

    def read_file(req: Request) -> Response:
        body = req.json_object()
        project, filename = _require(body, "project", "filename")
        return json_response(ws.read_file(project, filename))

    def save_file(req: Request) -> Response:
        body = req.json_object()
        project, filename = _require(body, "project", "filename")
        return json_response(ws.save_file(project, filename, body.get("content")))

    def with_path(action):
        def handler(req: Request) -> Response:
            body = req.json_object()
            _require(body, "path")
            return json_response(action(body))
        return handler

    add("DELETE", "/api/workspaces", unregister)
    add("POST", "/api/workspaces/file/read", read_file)
    add("PUT", "/api/workspaces/file/save", save_file)
    add("POST", "/api/workspaces/file/save", save_file)
    add("POST", "/api/workspaces/scan", with_path(lambda b: scan(b["path"])))
    add("POST", "/api/workspaces/generate-goal", with_path(lambda b: svc.generator.goal(b["path"])))
    add("POST", "/api/workspaces/generate-deploy", with_path(lambda b: svc.generator.deploy(b["path"])))
    add("POST", "/api/workspaces/generate-envs", with_path(lambda b: svc.generator.envs(b["path"])))
    add("POST", "/api/workspaces/init", with_path(lambda b: ws.init(b["path"])))
    add("POST", "/api/workspaces/goal", with_path(
        lambda b: ws.write_goal(b["path"], str(b.get("description") or ""), b.get("milestones") or [])))
    add("POST", "/api/workspaces/deploy", with_path(lambda b: ws.write_deploy(
        b["path"], str(b.get("target") or "none"), str(b.get("run_command") or ""),
        str(b.get("custom_instructions") or ""))))
    add("POST", "/api/workspaces/config/env", with_path(lambda b: ws.write_env(b["path"], b.get("env_vars") or {})))

    # Inbox and notifications --------------------------------------------------------------
    add("GET", "/api/inbox", lambda req: json_response(svc.inbox.listing()))

    def inbox_read(req: Request) -> Response:
        ids = req.json_object().get("ids")
        if not isinstance(ids, list):
            raise HttpError(400, "ids must be an array")
        return json_response({"success": True, "marked": svc.inbox.mark_read(ids)})

    def inbox_item(req: Request) -> Response:
        item = svc.inbox.get(req.params["id"])
        if item is None:
            raise HttpError(404, f"Inbox item not found: {req.params['id']}")
        return json_response(item)

    def inbox_delete(req: Request) -> Response:
        if not svc.inbox.delete(req.params["id"]):
            raise HttpError(404, f"Inbox item not found: {req.params['id']}")
        return json_response({"success": True})

    def set_config(req: Request) -> Response:
        config = req.json_object().get("config")
        if not isinstance(config, dict):
            raise HttpError(400, "config must be an object")
        return json_response({"success": True, "config": svc.inbox.set_config(config)})

    add("PUT", "/api/inbox/read", inbox_read)
    add("POST", "/api/inbox/read", inbox_read)
    add("PUT", "/api/inbox/read-all", lambda req: json_response({"success": True, "marked": svc.inbox.mark_all_read()}))
    add("POST", "/api/inbox/read-all", lambda req: json_response({"success": True, "marked": svc.inbox.mark_all_read()}))
    add("GET", "/api/inbox/<id>", inbox_item)
    add("DELETE", "/api/inbox/<id>", inbox_delete)
    add("GET", "/api/notifications/config", lambda req: json_response(svc.inbox.config()))
    add("PUT", "/api/notifications/config", set_config)

    add_admin_routes(r, svc)
    return r


def add_admin_routes(r: Router, svc: Service) -> None:
    """Knobs for tests and benchmarks, under /__standin (never faulted)."""
    add = r.add

    def add_fault(req: Request) -> Response:
        body = req.json_object()
        rules = body.get("rules") if isinstance(body.get("rules"), list) else [body]
        return json_response({"added": [svc.faults.add(rule) for rule in rules], "rules": svc.faults.rules()})

    def clear_faults(req: Request) -> Response:
        svc.faults.clear()
        return json_response({"rules": []})

    def seed(req: Request) -> Response:
        body = req.json_object()
        sessions, queue = int(body.get("sessions", 0)), int(body.get("queue", 0))
        if sessions < 0 or queue < 0 or sessions > 100_000 or queue > 100_000:
            raise HttpError(400, "sessions and queue must be between 0 and 100000")
        projects = int(body.get("projects", 10))
        if not 1 <= projects <= 1000:
            raise HttpError(400, "projects must be between 1 and 1000")
        return json_response(seeder.seed_synthetic(svc.handoffs, svc.sessions, sessions, queue,
                                                   float(body.get("live_share", 0.8)), projects=projects))

    def flood(req: Request) -> Response:
        body = req.json_object()
        rate, seconds = float(body.get("rate", 100)), float(body.get("seconds", 10))
        if not (0 < rate <= 10_000 and 0 < seconds <= 3600):
            raise HttpError(400, "rate must be in (0, 10000] lines/s and seconds in (0, 3600]")
        folder = svc.home / "flood"
        folder.mkdir(parents=True, exist_ok=True)
        return json_response(svc.sessions.public(svc.sessions.start_flood(rate, seconds, folder)))

    def add_handoff(req: Request) -> Response:
        body = req.json_object()
        handoff_id, slug, project, service = _require(body, "id", "slug", "project", "service")
        phase = body.get("phase", "queued")
        if phase not in PHASES:
            raise HttpError(400, f"phase must be one of {', '.join(PHASES)}")
        content = body.get("content", "")
        if not isinstance(content, str):
            raise HttpError(400, "content must be a string")
        svc.handoffs.add({"id": handoff_id, "slug": slug, "project": project, "service": service, "phase": phase,
                          "tier": body.get("tier", "tier1"), "content": content, "run_count": 0, "latest_run": None})
        return json_response(svc.handoffs.detail(handoff_id))

    def place_graph(req: Request) -> Response:
        body = req.json_object()
        project, service = _require(body, "project", "service")
        nodes, edges, communities = (int(body.get(key, default)) for key, default in
                                     (("nodes", 5000), ("edges", 10000), ("communities", 12)))
        if not (1 <= nodes <= 100_000 and 0 <= edges <= 500_000 and 1 <= communities <= 1000):
            raise HttpError(400, "nodes must be 1..100000, edges 0..500000, communities 1..1000")
        graph = code_graph.synthetic(project, service, nodes, edges, communities)
        svc.placed_graphs[(project, service)] = graph
        return json_response({"nodes": len(graph["nodes"]), "edges": len(graph[code_graph.edge_key(project, service)])})

    def spawn(req: Request) -> Response:
        (handoff_id,) = _require(req.json_object(), "handoff_id")
        item = svc.handoffs.get(handoff_id)
        if item is None:
            raise HttpError(404, f"Handoff not found: {handoff_id}")
        record = svc.orchestrator.spawn(item)
        if record is None:
            raise HttpError(409, "No agent CLI or service folder for this handoff")
        return json_response(record)

    def set_identity(req: Request) -> Response:
        identity = req.json_object().get("identity", "")
        if not isinstance(identity, str):
            raise HttpError(400, "identity must be a string")
        svc.identity = identity
        return json_response({"identity": identity})

    def add_inbox_items(req: Request) -> Response:
        items = req.json_object().get("items")
        if not isinstance(items, list) or not all(isinstance(i, dict) for i in items):
            raise HttpError(400, "items must be an array of objects")
        fields = ("type", "title", "body", "project", "service", "created_at")
        for i in items:
            if "title" not in i or any(k in i and not isinstance(i[k], str) for k in fields):
                raise HttpError(400, f"each item needs a title, and {', '.join(fields)} must be strings")
        added = [svc.inbox.add(i.get("type", "session_completed"), i["title"], i.get("body", ""),
                               i.get("project", ""), i.get("service", ""), i.get("created_at"),
                               bool(i.get("read", False)), respect_config=False) for i in items]
        return json_response({"added": added})

    def clear_inbox(req: Request) -> Response:
        svc.inbox.clear()
        return json_response({"items": [], "unread": 0})

    def state(req: Request) -> Response:
        listing = svc.sessions.listing()
        return json_response({"home": str(svc.home), "tmux_socket": svc.tmux.socket_name,
                              "live_sessions": len(listing["active"]), "recent_sessions": len(listing["recent"]),
                              "queue_items": len(svc.handoffs.all()), "faults": svc.faults.rules(),
                              "tmux_sessions": svc.tmux.list_sessions()})

    add("GET", "/__standin/state", state)
    add("GET", "/__standin/faults", lambda req: json_response({"rules": svc.faults.rules()}))
    add("POST", "/__standin/faults", add_fault)
    add("DELETE", "/__standin/faults", clear_faults)
    add("POST", "/__standin/seed", seed)
    add("POST", "/__standin/flood", flood)
    add("POST", "/__standin/spawn", spawn)
    add("POST", "/__standin/handoff", add_handoff)
    add("POST", "/__standin/graph", place_graph)
    add("PUT", "/__standin/identity", set_identity)
    add("POST", "/__standin/inbox", add_inbox_items)
    add("DELETE", "/__standin/inbox", clear_inbox)
    add("POST", "/__standin/identity", set_identity)


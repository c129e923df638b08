"""Record shapes and request forms of the endpoints the interface reads (no agents running)."""

import unittest
from urllib.parse import quote

from support import StandinTestCase

SESSION_FIELDS = {"session_id", "status", "project", "service", "model", "handoff_slugs", "started_at",
                  "tmux_session", "tmux_window", "ttyd_port"}
QUEUE_FIELDS = {"id", "slug", "project", "service", "phase", "tier", "latest_run"}


class ReadContractTest(StandinTestCase):
    def test_health_reports_status_version_identity(self):
        self.assertEqual(self.s.get("/api/health"), {"status": "ok", "version": "0.1.0", "identity": "t3stslug",
                                                    "service": "vyre-api-standin"})

    def test_session_list_splits_live_and_finished(self):
        listing = self.s.get("/api/sessions/")
        self.assertEqual(listing["active"], [])
        recent = listing["recent"]
        self.assertEqual({s["status"] for s in recent}, {"completed", "failed", "timed_out", "killed"})
        for session in recent:
            self.assertLessEqual(SESSION_FIELDS, set(session))
            self.assertIn("completed_at", session)
        ends = [s["completed_at"] for s in recent]
        self.assertEqual(ends, sorted(ends, reverse=True), "recent sessions come newest first")
        pane = self.s.get(f"/api/sessions/{recent[0]['session_id']}/pane")
        self.assertIn(recent[0]["handoff_slugs"][0], pane["content"])

    def test_queue_filters(self):
        everything = self.s.get("/api/queue")["items"]
        self.assertEqual(len(everything), 14)
        for item in everything:
            self.assertLessEqual(QUEUE_FIELDS, set(item))
        cases = [
            ("phase=blocked", lambda i: i["phase"] == "blocked"),
            ("project=atlas", lambda i: i["project"] == "atlas"),
            ("project=northwind&service=web", lambda i: (i["project"], i["service"]) == ("northwind", "web")),
            ("q=RATE", lambda i: "rate" in (i["slug"] + i["project"] + i["service"] + i["title"]).lower()),
            ("project=atlas&phase=queued&q=pdf", lambda i: i["slug"] == "invoice-pdf"),
        ]
        for query, keep in cases:
            with self.subTest(query=query):
                got = self.s.get(f"/api/queue?{query}")["items"]
                self.assertTrue(got)
                self.assertEqual([i["id"] for i in got], [i["id"] for i in everything if keep(i)])
        blocked = self.s.get("/api/queue?phase=blocked")["items"]
        self.assertEqual({b["blocked_by"] for b in blocked}, {"paginate-orders-endpoint", "invoice-pdf"})

    def test_handoff_detail_and_session_documents(self):
        detail = self.s.get("/api/handoffs/nw-api-002")
        self.assertEqual((detail["project"], detail["service"], detail["phase"], detail["run_count"]),
                         ("northwind", "api", "failed", 1))
        self.assertNotIn("## Files", detail["content"])
        self.assertIn("app/routes/orders.py", detail["content"])
        status, _, body = self.s.request("GET", "/api/handoffs/no-such-handoff")
        self.assertEqual((status, body["detail"]), (404, "Handoff not found: no-such-handoff"))
        with_files = self.s.get("/api/handoffs/nw-api-001")
        docs = self.s.get(f"/api/handoff-content/{with_files['latest_run']['session_id']}")["handoffs"]
        self.assertEqual(len(docs), 1)
        self.assertIn("## Files\n\n- `app/middleware/rate_limit.py` — new", docs[0]["content"])
        self.assertIn("**Executed with:** claude", docs[0]["content"])

    def test_changes_and_commits_come_from_git(self):
        summary = self.s.get("/api/changes/northwind/api")
        self.assertEqual([(c["path"], c["status"]) for c in summary["changes"]], [("app/db.py", "modified")])
        self.assertIn("+def close_db():", summary["changes"][0]["diff"])
        commits = summary["recent_commits"]
        self.assertEqual(commits[-1]["message"], "Initial scaffold")
        for commit in commits:
            self.assertRegex(commit["hash"], r"^[0-9a-f]{7,}$")
            self.assertTrue(commit["time_ago"].endswith("ago"))
            self.assertTrue(commit["files"])

    def test_names_with_space_and_ampersand_arrive_intact(self):
        project = quote("R&D sandbox", safe="")
        self.assertEqual(self.s.get(f"/api/changes/{project}/experiments")["changes"], [])
        graph = self.s.get(f"/api/graph/{project}/experiments/json")
        self.assertIn("embeddings/search.py", {n["id"] for n in graph["nodes"]})
        status, _, _ = self.s.request("GET", "/api/changes/R%26D/experiments")
        self.assertEqual(status, 404)

    def test_code_graph_nodes_and_both_edge_keys(self):
        for service, key in (("api", "links"), ("billing", "edges")):
            project = "northwind" if service == "api" else "atlas"
            with self.subTest(service=service):
                graph = self.s.get(f"/api/graph/{project}/{service}/json")
                other = "edges" if key == "links" else "links"
                self.assertIn(key, graph)
                self.assertNotIn(other, graph)
                ids = {n["id"] for n in graph["nodes"]}
                for node in graph["nodes"]:
                    self.assertLessEqual({"id", "label", "source_file", "community"}, set(node))
                    self.assertIsInstance(node["community"], int)
                for edge in graph[key]:
                    self.assertIn(edge["source"], ids)
                    self.assertIn(edge["target"], ids)
        api = self.s.get("/api/graph/northwind/api/json")
        self.assertIn({"source": "app/main.py", "target": "app/auth.py", "relation": "imports"}, api["links"])

    def test_projects_and_location_report(self):
        self.assertEqual([p["name"] for p in self.s.get("/api/projects/")], ["northwind", "atlas", "R&D sandbox"])
        me = self.s.get("/api/locations/self")
        self.assertEqual(me["identity"], "t3stslug")
        self.assertEqual([c["id"] for c in me["clis"]], ["claude", "codex", "gemini", "antigravity", "copilot"])
        self.assertEqual({c["id"]: c["detected"] for c in me["clis"]}["copilot"], False)

    def test_cors_reflects_origin_and_answers_preflight(self):
        for origin in ("vyre-app://ui", "http://127.0.0.1:5173"):
            with self.subTest(origin=origin):
                _, headers, _ = self.s.request("GET", "/api/health", headers={"Origin": origin})
                self.assertEqual(headers["access-control-allow-origin"], origin)
                status, headers, _ = self.s.request("OPTIONS", "/api/providers/save", headers={
                    "Origin": origin, "Access-Control-Request-Method": "PUT",
                    "Access-Control-Request-Headers": "content-type, x-trace"})
                self.assertEqual(status, 204)
                self.assertEqual(headers["access-control-allow-origin"], origin)
                self.assertIn("PUT", headers["access-control-allow-methods"])
                self.assertIn("x-trace", headers["access-control-allow-headers"])
        _, headers, _ = self.s.request("GET", "/api/health")
        self.assertEqual(headers["access-control-allow-origin"], "*")

    def test_unknown_path_and_wrong_method(self):
        self.assertEqual(self.s.request("GET", "/api/nothing-here")[0], 404)
        self.assertEqual(self.s.request("POST", "/api/health")[0], 405)


class SettingsContractTest(StandinTestCase):
    """Endpoints that change state: each test leaves what it changed in a known form."""

    def provider(self, provider_id):
        return next(p for p in self.s.get("/api/providers/") if p["id"] == provider_id)

    def test_providers_save_detect_and_priorities(self):
        providers = self.s.get("/api/providers/")
        for p in providers:
            self.assertLessEqual({"id", "name", "vendor", "cli", "auth", "detected", "enabled", "default_model"}, set(p))
        self.assertEqual({p["auth"] for p in providers}, {"cli", "api-key", "local"})
        cases = [({"enabled": False}, "enabled", False), ({"default_model": "o3"}, "default_model", "o3")]
        for fields, key, expected in cases:
            with self.subTest(fields=fields):
                status, _, body = self.s.request("PUT", "/api/providers/save", {"provider_id": "codex", **fields})
                self.assertEqual((status, body["provider"][key]), (200, expected))
                self.assertEqual(self.provider("codex")[key], expected)
        status, _, _ = self.s.request("PUT", "/api/providers/save", {"provider_id": "nope", "enabled": True})
        self.assertEqual(status, 404)
        self.assertEqual(self.s.get("/api/providers/detect/gemini")["detected"], True)
        self.assertEqual(self.s.get("/api/providers/detect/copilot")["detected"], False)
        status, _, _ = self.s.request("PUT", "/api/providers/priorities",
                                      {"priorities": {"codex": 1, "claude": 2, "gemini": 3, "antigravity": 4, "copilot": 5}})
        self.assertEqual(status, 200)
        cli_order = [p["id"] for p in self.s.get("/api/providers/") if p["auth"] == "cli"]
        self.assertEqual(cli_order, ["codex", "claude", "gemini", "antigravity", "copilot"])

    def test_inbox_read_delete_and_config(self):
        inbox = self.s.get("/api/inbox")
        items = inbox["items"]
        self.assertEqual(inbox["unread"], sum(1 for i in items if not i["read"]))
        stamps = [i["created_at"] for i in items]
        self.assertEqual(stamps, sorted(stamps, reverse=True))
        for item in items:
            self.assertLessEqual({"id", "type", "title", "body", "project", "service", "created_at", "read"}, set(item))
        first_unread = next(i for i in items if not i["read"])
        self.assertEqual(self.s.request("PUT", "/api/inbox/read", {"ids": [first_unread["id"]]})[0], 200)
        self.assertTrue(self.s.get(f"/api/inbox/{first_unread['id']}")["read"])
        self.assertEqual(self.s.get("/api/inbox")["unread"], inbox["unread"] - 1)
        self.assertEqual(self.s.request("DELETE", f"/api/inbox/{items[0]['id']}")[0], 200)
        self.assertEqual(self.s.request("GET", f"/api/inbox/{items[0]['id']}")[0], 404)
        self.s.request("PUT", "/api/inbox/read-all")
        self.assertEqual(self.s.get("/api/inbox")["unread"], 0)

        config = self.s.get("/api/notifications/config")
        self.assertNotIn("daily_summary", config)
        config["daily_summary"] = {"ui": True, "tg": False}
        self.assertEqual(self.s.request("PUT", "/api/notifications/config", {"config": config})[0], 200)
        self.assertEqual(self.s.get("/api/notifications/config"), config)

    def test_orchestrator_switch(self):
        state = self.s.get("/api/orchestrator")
        self.assertEqual(set(state["stats"]), {"total_spawned", "total_completed", "total_failed", "total_timed_out"})
        for action, expected in (("enable", True), ("disable", False)):
            self.assertEqual(self.s.request("POST", f"/api/orchestrator/{action}")[0], 200)
            self.assertIs(self.s.get("/api/orchestrator")["enabled"], expected)


if __name__ == "__main__":
    unittest.main()

"""The test and benchmark knobs: injected faults and delays, synthetic load, pane flooding."""

import time
import unittest

from support import read_sse, wait_for, StandinTestCase


class KnobTest(StandinTestCase):
    def tearDown(self):
        self.s.request("DELETE", "/__standin/faults")

    def test_faults_answer_chosen_status_on_chosen_path(self):
        for status in (404, 500, 502, 503):
            with self.subTest(status=status):
                self.s.request("POST", "/__standin/faults", {"path": "/api/sessions/", "status": status})
                code, headers, body = self.s.request("GET", "/api/sessions/", headers={"Origin": "vyre-app://ui"})
                self.assertEqual((code, body["detail"]), (status, f"Injected fault: {status}"))
                self.assertEqual(headers["access-control-allow-origin"], "vyre-app://ui")
                self.assertEqual(self.s.request("GET", "/api/queue")[0], 200, "other paths are untouched")
                self.s.request("DELETE", "/__standin/faults")
        self.assertEqual(self.s.request("GET", "/api/sessions/")[0], 200)

    def test_fault_scope_by_method_prefix_and_count(self):
        self.s.request("POST", "/__standin/faults", {"rules": [
            {"path": "/api/workspaces/*", "status": 503, "method": "POST"},
            {"path": "/api/health", "status": 500, "times": 2}]})
        self.assertEqual(self.s.request("POST", "/api/workspaces/scan", {"path": "/tmp"})[0], 503)
        self.assertEqual(self.s.request("GET", "/api/workspaces")[0], 200)
        self.assertEqual([self.s.request("GET", "/api/health")[0] for _ in range(3)], [500, 500, 200])
        self.assertEqual(self.s.request("GET", "/__standin/state")[0], 200, "the knobs themselves never fault")
        self.assertEqual(self.s.request("POST", "/__standin/faults", {"path": "no-slash", "status": 500})[0], 400)

    def test_delay_holds_the_answer(self):
        self.s.request("POST", "/__standin/faults", {"path": "/api/queue", "delay_ms": 300})
        started = time.monotonic()
        self.assertEqual(self.s.request("GET", "/api/queue")[0], 200)
        self.assertGreaterEqual(time.monotonic() - started, 0.3)

    def test_large_synthetic_seed(self):
        status, _, _ = self.s.request("POST", "/__standin/seed",
                                      {"sessions": 500, "queue": 5000, "live_share": 1.0, "projects": 40})
        self.assertEqual(status, 200)
        listing = self.s.get("/api/sessions/")
        self.assertGreaterEqual(len(listing["active"]), 500)
        self.assertGreaterEqual(len(self.s.get("/api/queue")["items"]), 5014)
        blocked = self.s.get("/api/queue?phase=blocked&q=load-task")["items"]
        self.assertEqual(len(blocked), 1000)
        self.assertEqual(len({i["project"] for i in self.s.get("/api/queue?q=load-task")["items"]}), 40)
        synthetic = next(x for x in listing["active"] if x["project"].startswith("load-"))
        self.assertIn("load-task", self.s.get(f"/api/sessions/{synthetic['session_id']}/pane")["content"])
        self.assertEqual(self.s.request("DELETE", f"/api/sessions/{synthetic['session_id']}")[0], 200)
        events = read_sse(self.s.port, f"/api/sse/pane/{synthetic['session_id']}")
        self.assertEqual(events[-1], ("close", {"session_id": synthetic["session_id"], "status": "killed"}))

    def test_a_handoff_placed_with_chosen_content_is_queued_and_readable(self):
        document = "# Odd <script>alert(1)</script>\n[x](javascript:alert(2))\n"
        status, _, detail = self.s.request("POST", "/__standin/handoff", {
            "id": "odd-001", "slug": "odd-document", "project": "northwind", "service": "web", "content": document})
        self.assertEqual((status, detail["content"], detail["phase"]), (200, document, "queued"))
        self.assertEqual(self.s.get("/api/handoffs/odd-001")["content"], document)
        self.assertIn("odd-document", [i["slug"] for i in self.s.get("/api/queue?q=odd")["items"]])
        self.assertEqual(self.s.request("POST", "/__standin/handoff", {"id": "x", "slug": "x", "project": "p",
                                                                        "service": "s", "phase": "lost"})[0], 400)

    def test_a_placed_graph_of_chosen_size_is_served_for_its_service_the_same_each_time(self):
        status, _, placed = self.s.request("POST", "/__standin/graph", {
            "project": "northwind", "service": "web", "nodes": 300, "edges": 600, "communities": 7})
        self.assertEqual((status, placed), (200, {"nodes": 300, "edges": 600}))
        graph = self.s.get("/api/graph/northwind/web/json")
        edges = graph.get("links", graph.get("edges"))
        self.assertEqual((len(graph["nodes"]), len(edges)), (300, 600))
        self.assertEqual(len({n["community"] for n in graph["nodes"]}), 7)
        ids = {n["id"] for n in graph["nodes"]}
        self.assertTrue(all(e["source"] in ids and e["target"] in ids and e["source"] != e["target"] for e in edges))
        self.s.request("POST", "/__standin/graph", {"project": "northwind", "service": "web", "nodes": 300,
                                                    "edges": 600, "communities": 7})
        self.assertEqual(self.s.get("/api/graph/northwind/web/json"), graph)
        self.assertNotEqual(self.s.get("/api/graph/northwind/api/json")["nodes"], graph["nodes"])
        self.assertEqual(self.s.request("POST", "/__standin/graph", {"project": "p", "service": "s", "nodes": 0})[0], 400)

    def test_flood_fills_a_pane_at_the_given_rate(self):
        status, _, record = self.s.request("POST", "/__standin/flood", {"rate": 400, "seconds": 1.5})
        self.assertEqual(status, 200)
        events = read_sse(self.s.port, f"/api/sse/pane/{record['session_id']}")
        self.assertEqual(events[-1][1]["status"], "completed")
        last_pane = [d["content"] for n, d in events if n == "pane"][-1]
        self.assertIn("flood finished", last_pane)
        counted = int(last_pane.split("flood finished: ")[1].split()[0])
        self.assertGreater(counted, 300)
        self.assertEqual(self.s.request("POST", "/__standin/flood", {"rate": 0})[0], 400)

    def test_identity_can_be_changed_for_setup_flows(self):
        self.s.request("PUT", "/__standin/identity", {"identity": ""})
        self.assertEqual(self.s.get("/api/health")["identity"], "")
        self.s.request("PUT", "/__standin/identity", {"identity": "t3stslug"})
        wait_for(lambda: self.s.get("/api/health")["identity"] == "t3stslug")


if __name__ == "__main__":
    unittest.main()


class InboxKnobTest(StandinTestCase):
    def test_items_are_added_whatever_the_configuration_and_the_inbox_can_be_emptied(self):
        self.s.request("PUT", "/api/notifications/config", {"config": {}})
        status, _, answer = self.s.request("POST", "/__standin/inbox", {"items": [
            {"type": "deploy_started", "title": "<b>Deploy</b>", "body": "rapid", "project": "northwind"},
            {"title": "Old news", "read": True, "created_at": "2020-01-01T00:00:00Z"}]})
        self.assertEqual(status, 200)
        new_id = answer["added"][0]["id"]
        inbox = self.s.get("/api/inbox")
        newest = inbox["items"][0]
        self.assertEqual((newest["id"], newest["title"], newest["type"], newest["service"], newest["read"]),
                         (new_id, "<b>Deploy</b>", "deploy_started", "", False))
        self.assertEqual(inbox["items"][-1]["title"], "Old news")

        self.assertEqual(self.s.request("DELETE", "/__standin/inbox")[0], 200)
        self.assertEqual(self.s.get("/api/inbox"), {"items": [], "unread": 0})
        later = self.s.request("POST", "/__standin/inbox", {"items": [{"title": "After"}]})[2]["added"][0]
        self.assertGreater(later["id"], new_id, "ids are never reused")

    def test_bad_items_are_refused_and_add_nothing(self):
        before = self.s.get("/api/inbox")
        for body in ({"items": "x"}, {"items": [{"body": "no title"}]}, {"items": [{"title": 3}]},
                     {"items": [{"title": "ok"}, {"title": "bad", "project": ["x"]}]}):
            with self.subTest(body=body):
                self.assertEqual(self.s.request("POST", "/__standin/inbox", body)[0], 400)
        self.assertEqual(self.s.get("/api/inbox"), before)

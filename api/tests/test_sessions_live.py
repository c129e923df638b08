"""Real tmux sessions running the scripted agent: progress, event stream, outcomes and their effects."""

import unittest

from support import Standin, read_sse, wait_for, StandinTestCase


def session_of(s, session_id):
    listing = s.get("/api/sessions/")
    return next((x for x in listing["active"] + listing["recent"] if x["session_id"] == session_id), None)


def wait_status(s, session_id, statuses, timeout=15):
    return wait_for(lambda: (session_of(s, session_id) or {}).get("status") in statuses and session_of(s, session_id),
                    timeout, message=f"session {session_id[:8]} to reach {statuses}")


class AgentRunTest(StandinTestCase):
    standin_options = {"session_timebox_seconds": 3}

    def spawn(self, handoff_id):
        status, _, record = self.s.request("POST", "/__standin/spawn", {"handoff_id": handoff_id})
        self.assertEqual(status, 200, record)
        self.assertIn(record["status"], ("spawning", "running"))
        return record

    def test_completed_run_updates_queue_unblocks_notifies_and_leaves_diffs(self):
        record = self.spawn("nw-api-004")
        self.assertTrue(self.s.service.tmux.has_session(record["tmux_session"]))
        done = wait_status(self.s, record["session_id"], {"completed", "failed", "timed_out"})
        self.assertEqual(done["status"], "completed")
        self.assertIn("completed_at", done)
        self.assertFalse(self.s.service.tmux.has_session(record["tmux_session"]))
        self.assertIn("✓ Handoff complete", self.s.get(f"/api/sessions/{record['session_id']}/pane")["content"])
        handoff = self.s.get("/api/handoffs/nw-api-004")
        self.assertEqual((handoff["phase"], handoff["run_count"], handoff["latest_run"]["session_id"]),
                         ("done", 2, record["session_id"]))
        self.assertEqual(self.s.get("/api/handoffs/nw-api-005")["phase"], "queued", "its dependant is unblocked")
        changes = {c["path"]: c for c in self.s.get("/api/changes/northwind/api")["changes"]}
        self.assertEqual(changes["app/routes/orders.py"]["status"], "modified")
        self.assertIn("+# paginate-orders-endpoint: change by claude", changes["app/routes/orders.py"]["diff"])
        titles = [i["title"] for i in self.s.get("/api/inbox")["items"] if i["type"] == "session_completed"]
        self.assertIn("Session completed: paginate-orders-endpoint", titles)

    def test_pane_stream_sends_whole_pane_texts_then_close(self):
        record = self.spawn("nw-web-003")
        events = read_sse(self.s.port, f"/api/sse/pane/{record['session_id']}")
        names = [name for name, _ in events]
        self.assertEqual(names[-1], "close")
        self.assertEqual(events[-1][1]["status"], "completed")
        panes = [data["content"] for name, data in events if name == "pane"]
        self.assertGreaterEqual(len(panes), 2, "the pane text changed while the agent worked")
        self.assertEqual(set(names[:-1]), {"pane"})
        self.assertIn("✓ Handoff complete", panes[-1])
        self.assertIn("Editing src/components/RevenueChart.tsx", panes[-1])
        changes = {c["path"]: c["status"] for c in self.s.get("/api/changes/northwind/web")["changes"]}
        self.assertEqual(changes["src/components/RevenueChart.tsx"], "new")

    def test_stream_of_finished_session_closes_at_once(self):
        finished = self.s.get("/api/sessions/")["recent"][0]
        events = read_sse(self.s.port, f"/api/sse/pane/{finished['session_id']}")
        self.assertEqual([n for n, _ in events], ["pane", "close"])
        self.assertEqual(events[1][1]["status"], finished["status"])
        self.assertEqual(self.s.request("GET", "/api/sse/pane/not-a-session")[0], 404)

    def test_agent_over_its_time_box_is_timed_out(self):
        record = self.spawn("nw-wrk-002")
        done = wait_status(self.s, record["session_id"], {"completed", "failed", "timed_out"})
        self.assertEqual(done["status"], "timed_out")
        self.assertEqual(self.s.get("/api/handoffs/nw-wrk-002")["phase"], "failed")
        self.assertIn("time box", self.s.get(f"/api/sessions/{record['session_id']}/pane")["content"])
        kinds = [i["type"] for i in self.s.get("/api/inbox")["items"]]
        self.assertIn("session_timed_out", kinds)


class SessionActionsTest(StandinTestCase):
    def test_stop_a_live_session_then_delete_it(self):
        status, _, record = self.s.request("POST", "/__standin/flood", {"rate": 20, "seconds": 60})
        self.assertEqual(status, 200)
        sid = record["session_id"]
        wait_status(self.s, sid, {"running"})
        self.assertEqual(self.s.request("DELETE", f"/api/sessions/{sid}/remove")[0], 409)
        self.assertEqual(self.s.request("DELETE", f"/api/sessions/{sid}")[0], 200)
        self.assertEqual(session_of(self.s, sid)["status"], "killed")
        self.assertFalse(self.s.service.tmux.has_session(record["tmux_session"]))
        self.assertEqual(self.s.request("DELETE", f"/api/sessions/{sid}/remove")[0], 200)
        self.assertIsNone(session_of(self.s, sid))
        self.assertEqual(self.s.request("GET", f"/api/sessions/{sid}/pane")[0], 404)

    def test_restart_of_failed_session_runs_its_handoff_again(self):
        failed = next(x for x in self.s.get("/api/sessions/")["recent"] if x["handoff_slugs"] == ["fix-order-totals"])
        status, _, body = self.s.request("DELETE", f"/api/sessions/{failed['session_id']}")
        self.assertEqual((status, body["status"]), (200, "requeued"))
        self.assertEqual(len(body["restarted"]), 1)
        rerun = wait_status(self.s, body["restarted"][0], {"completed"})
        self.assertEqual(rerun["handoff_slugs"], ["fix-order-totals"])
        self.assertEqual(self.s.get("/api/handoffs/nw-api-002")["run_count"], 2)

    def test_delete_removes_session_and_its_handoff_documents(self):
        done = next(x for x in self.s.get("/api/sessions/")["recent"] if x["handoff_slugs"] == ["jwt-middleware"])
        document = self.s.service.workspaces.root_of("atlas") / "quenlor-config/handoffs/gateway/jwt-middleware.md"
        self.assertTrue(document.exists())
        self.assertEqual(self.s.request("DELETE", f"/api/sessions/{done['session_id']}/remove")[0], 200)
        self.assertFalse(document.exists())
        self.assertEqual(self.s.request("GET", "/api/handoffs/at-gw-001")[0], 404)
        self.assertEqual(self.s.request("GET", f"/api/handoff-content/{done['session_id']}")[0], 404)


class OwnMotionTest(unittest.TestCase):
    """With the orchestrator on, sessions start, progress and finish without any request driving them."""

    def setUp(self):
        self.s = Standin(start_agents=True, orchestrator_enabled=True, orchestrator_interval_seconds=0.2,
                         agent_step_seconds=0.15, session_timebox_seconds=4)

    def tearDown(self):
        self.s.close()

    def test_sessions_move_on_their_own(self):
        live = self.s.get("/api/sessions/")["active"]
        self.assertEqual(sorted(x["handoff_slugs"][0] for x in live), ["api-auth-refresh-tokens", "login-form-validation"])
        served = next(x for x in live if x["handoff_slugs"] == ["api-auth-refresh-tokens"])
        self.assertGreater(served["ttyd_port"], 0, "this session comes with its own web terminal")
        first = self.s.get(f"/api/sessions/{served['session_id']}/pane")["content"]
        wait_for(lambda: self.s.get(f"/api/sessions/{served['session_id']}/pane")["content"] != first,
                 message="pane text to change")
        wait_for(lambda: any(c["path"] == "app/routes/tokens.py"
                             for c in self.s.get("/api/changes/northwind/api")["changes"]), message="a new file diff")
        wait_for(lambda: self.s.get("/api/orchestrator")["stats"]["total_completed"] >= 1, message="a completion")
        wait_for(lambda: self.s.get("/api/orchestrator")["stats"]["total_spawned"] >= 3,
                 message="the engine to pick up queued handoffs")
        stats = self.s.get("/api/orchestrator")["stats"]
        self.assertGreaterEqual(stats["total_failed"], 0)
        failed_web = wait_for(lambda: self.s.get("/api/handoffs/nw-web-002")["phase"] == "failed",
                              message="the scripted failure")
        self.assertTrue(failed_web)


if __name__ == "__main__":
    unittest.main()

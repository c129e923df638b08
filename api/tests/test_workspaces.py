"""Workspaces on real folders: list, scan, the wizard's generations and init, config files, unregister."""

import shutil
import subprocess
import tempfile
import tomllib
import unittest
from pathlib import Path

from support import Standin


def make_project_folder(root: Path) -> Path:
    """A fresh folder with two projects, a git remote, an env file and run configuration."""
    (root / "shop" / "frontend").mkdir(parents=True)
    (root / "shop" / "backend").mkdir(parents=True)
    (root / "shop" / "frontend" / "package.json").write_text('{"scripts": {"dev": "vite"}}')
    (root / "shop" / "frontend" / "main.ts").write_text("export const x = 1;\n")
    (root / "shop" / "backend" / "app.py").write_text("def run():\n    pass\n")
    (root / "shop" / "backend" / ".env.example").write_text("SECRET_KEY=\nDB_URL=x\n")
    (root / "shop" / "docker-compose.yml").write_text("services: {}\n")
    subprocess.run(["git", "init", "-q", "-b", "trunk", str(root / "shop")], check=True)
    subprocess.run(["git", "-C", str(root / "shop"), "remote", "add", "origin", "https://git.example.com/team/app.git"],
                   check=True)
    return root / "shop"


class WorkspaceTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.s = Standin()
        cls.outside = Path(tempfile.mkdtemp(prefix="vyre-ws-"))
        cls.shop = make_project_folder(cls.outside)

    @classmethod
    def tearDownClass(cls):
        cls.s.close()
        shutil.rmtree(cls.outside, ignore_errors=True)

    def post(self, path, body, method="POST"):
        status, _, answer = self.s.request(method, path, body)
        return status, answer

    def test_list_shows_initialized_and_bare_workspaces(self):
        listing = {w["name"]: w for w in self.s.get("/api/workspaces")}
        north = listing["northwind"]
        self.assertEqual(north["quenlor_repo"], "quenlor-config")
        self.assertEqual(north["repo_files"], {"GOAL.md": True, "DEPLOY.md": False, "ARCHITECTURE.md": True,
                                               ".quenlor.toml": True})
        self.assertEqual(north["env_files"], [".env", ".env.example"])
        self.assertEqual({s["name"]: (s["pending"], s["has_quenlor_md"]) for s in north["services"]},
                         {"api": (3, True), "web": (2, True), "worker": (1, False)})
        self.assertEqual(listing["R&D sandbox"]["quenlor_repo"], "")

    def test_scan_describes_a_folder(self):
        status, scan = self.post("/api/workspaces/scan", {"path": str(self.shop)})
        self.assertEqual(status, 200)
        self.assertEqual(scan["name"], "shop")
        self.assertEqual(scan["git"], {"is_git": True, "remote_url": "https://git.example.com/team/app.git",
                                       "branch": "trunk"})
        self.assertEqual(scan["project_type"]["type"], "monorepo")
        self.assertEqual(set(scan["project_type"]["languages"]), {"Python", "TypeScript"})
        self.assertEqual([s["name"] for s in scan["services"]], ["backend", "frontend"])
        self.assertEqual(scan["env_files"], ["backend/.env.example"])
        self.assertEqual({m["command"] for m in scan["run_methods"]},
                         {"docker compose up -d", "cd frontend && npm run dev"})
        for path in (str(self.outside / "missing"), "relative/path"):
            with self.subTest(path=path):
                self.assertIn("error", self.post("/api/workspaces/scan", {"path": path})[1])

    def test_wizard_generations_init_and_follow_ups(self):
        path = str(self.shop)
        for kind in ("goal", "deploy", "envs"):
            with self.subTest(kind=kind):
                status, answer = self.post(f"/api/workspaces/generate-{kind}", {"path": path})
                self.assertEqual((status, answer["success"], answer["cli"]), (200, True, "claude"))
                self.assertIsInstance(answer["content"], str)
        self.assertIn("cd frontend && npm run dev", self.post("/api/workspaces/generate-deploy", {"path": path})[1]["content"])
        status, init = self.post("/api/workspaces/init", {"path": path})
        self.assertEqual((status, init["success"]), (200, True))
        self.assertTrue((self.shop / "backend" / "QUENLOR.md").exists())
        self.assertEqual(self.post("/api/workspaces/goal", {"path": path, "description": "Sell things.",
                                                            "milestones": ["MVP", "Launch"]})[0], 200)
        self.assertEqual(self.post("/api/workspaces/deploy", {"path": path, "target": "run_in_place",
                                                              "run_command": "make up", "custom_instructions": ""})[0], 200)
        self.assertEqual(self.post("/api/workspaces/config/env", {"path": path, "env_vars": {"DB_URL": "pg://x"}})[0], 200)
        record = next(w for w in self.s.get("/api/workspaces") if w["name"] == "shop")
        self.assertEqual(record["quenlor_repo"], "quenlor-config")
        self.assertTrue(record["repo_files"]["GOAL.md"] and record["repo_files"]["DEPLOY.md"])
        self.assertEqual(record["env_files"], [".env", "backend.env.example"])
        goal = self.post("/api/workspaces/file/read", {"project": "shop", "filename": "GOAL.md"})[1]["content"]
        self.assertIn("- [ ] M2: Launch", goal)
        env = self.post("/api/workspaces/file/read", {"project": "shop", "filename": "envs/.env"})[1]["content"]
        self.assertEqual(env, "DB_URL=pg://x\n")
        # A value with a line break stays one value instead of adding a variable of its own.
        self.post("/api/workspaces/config/env", {"path": path, "env_vars": {"TOKEN": "a\rEVIL=1\nX=2"}})
        env = self.post("/api/workspaces/file/read", {"project": "shop", "filename": "envs/.env"})[1]["content"]
        self.assertEqual(env.splitlines(), ["DB_URL=pg://x", "TOKEN=a EVIL=1 X=2"])
        self.assertEqual(self.post("/api/workspaces/init", {"path": str(self.outside / "nope")})[1]["success"], False)

    def test_config_file_save_read_and_refused_names(self):
        status, _ = self.post("/api/workspaces/file/save", {"project": "atlas", "filename": "DEPLOY.md",
                                                            "content": "# Deploy\n"}, method="PUT")
        self.assertEqual(status, 200)
        self.assertEqual(self.post("/api/workspaces/file/read", {"project": "atlas", "filename": "DEPLOY.md"})[1]["content"],
                         "# Deploy\n")
        self.assertEqual(self.post("/api/workspaces/file/read", {"project": "atlas", "filename": "NOTES.md"})[0], 404)
        for bad in ("../secret", "envs/../../x", "/etc/passwd", "a/b/c", "..", ".git/config", "envs/.."):
            with self.subTest(filename=bad):
                for path, method in (("/api/workspaces/file/read", "POST"), ("/api/workspaces/file/save", "PUT")):
                    status, _ = self.post(path, {"project": "atlas", "filename": bad, "content": "x"}, method=method)
                    self.assertEqual(status, 400)
        self.assertEqual(self.post("/api/workspaces/file/read", {"project": "nowhere", "filename": "GOAL.md"})[0], 404)

    def test_config_files_that_link_outside_the_repository_are_refused(self):
        root = Path(next(w["root"] for w in self.s.get("/api/workspaces") if w["name"] == "northwind"))
        secret = self.outside / "secret.txt"
        secret.write_text("keep me\n")
        links = [root / "quenlor-config" / "LINKED.md", root / "quenlor-config" / "envs" / "linked.env"]
        for link in links:
            link.symlink_to(secret)
            self.addCleanup(link.unlink)
        for filename in ("LINKED.md", "envs/linked.env"):
            with self.subTest(filename=filename):
                self.assertEqual(self.post("/api/workspaces/file/read", {"project": "northwind", "filename": filename})[0], 400)
                status, _ = self.post("/api/workspaces/file/save", {"project": "northwind", "filename": filename,
                                                                    "content": "overwritten"}, method="PUT")
                self.assertEqual(status, 400)
        self.assertEqual(secret.read_text(), "keep me\n")

    def test_init_writes_a_valid_configuration_for_a_folder_name_with_quotes(self):
        folder = self.outside / 'say "hi"'
        (folder / "svc").mkdir(parents=True)
        (folder / "svc" / "main.py").write_text("print(1)\n")
        status, init = self.post("/api/workspaces/init", {"path": str(folder)})
        self.assertEqual((status, init["success"]), (200, True))
        config = tomllib.loads((folder / "quenlor-config" / ".quenlor.toml").read_text())
        self.assertEqual((config["name"], config["services"]), ('say "hi"', ["svc"]))
        self.assertTrue((folder / "quenlor-config" / "ARCHITECTURE.md").is_file())
        self.s.request("DELETE", "/api/workspaces", {"path": str(folder)})

    def test_unregister_deletes_only_the_config_folder(self):
        root = Path(next(w["root"] for w in self.s.get("/api/workspaces") if w["name"] == "atlas"))
        self.assertEqual(self.s.request("DELETE", "/api/workspaces", {"path": str(root)})[0], 200)
        self.assertFalse((root / "quenlor-config").exists())
        self.assertTrue((root / "gateway" / "src" / "index.ts").exists())
        self.assertNotIn("atlas", [w["name"] for w in self.s.get("/api/workspaces")])
        self.assertEqual(self.s.request("DELETE", "/api/workspaces", {"path": str(root)})[0], 404)


if __name__ == "__main__":
    unittest.main()

"""Fixed demo content: workspaces with their services' files, handoff documents, inbox items.

Everything here is deterministic; the seeder turns it into folders, git repositories and records.
"""

from __future__ import annotations

CONFIG_REPO = "quenlor-config"

# name -> {"initialized": bool, "services": {service: {path: text}}}
WORKSPACES: dict[str, dict] = {
    "northwind": {
        "initialized": True,
        "goal": "# Northwind orders\n\nAn order-management platform for small wholesalers.\n\n## Milestones\n\n- M1: Orders API stable\n- M2: Web dashboard\n",
        "services": {
            "api": {
                "pyproject.toml": '[project]\nname = "northwind-api"\nversion = "0.4.0"\ndependencies = ["fastapi", "sqlalchemy"]\n',
                "README.md": "# Northwind API\n\nOrders, customers and auth. Run with `docker compose up -d`.\n",
                ".env.example": "DATABASE_URL=postgres://localhost/northwind\nJWT_SECRET=\n",
                "docker-compose.yml": "services:\n  api:\n    build: .\n    ports: [\"8000:8000\"]\n  db:\n    image: postgres:16\n",
                "app/__init__.py": "",
                "app/main.py": "from app.routes import orders\nfrom app.auth import verify_token\nfrom app.db import init_db\n\n\ndef create_app():\n    init_db()\n    return {\"routes\": [orders.list_orders, orders.create_order], \"auth\": verify_token}\n",
                "app/auth.py": "import hashlib\n\n\ndef hash_password(password: str) -> str:\n    return hashlib.sha256(password.encode()).hexdigest()\n\n\ndef verify_token(token: str) -> bool:\n    return token.startswith(\"nw_\")\n",
                "app/db.py": "_SESSION = {}\n\n\ndef init_db():\n    _SESSION.clear()\n\n\ndef get_session():\n    return _SESSION\n",
                "app/models.py": "from dataclasses import dataclass\n\n\n@dataclass\nclass Order:\n    id: int\n    customer: str\n    total_cents: int\n",
                "app/routes/__init__.py": "",
                "app/routes/orders.py": "from app.db import get_session\nfrom app.models import Order\n\n\ndef list_orders():\n    return list(get_session().values())\n\n\ndef create_order(customer: str, total_cents: int) -> Order:\n    order = Order(len(get_session()) + 1, customer, total_cents)\n    get_session()[order.id] = order\n    return order\n",
                "tests/test_orders.py": "from app.routes.orders import create_order, list_orders\n\n\ndef test_create_order():\n    create_order(\"acme\", 1200)\n    assert list_orders()\n",
            },
            "web": {
                "package.json": '{\n  "name": "northwind-web",\n  "private": true,\n  "scripts": {\n    "dev": "next dev",\n    "build": "next build",\n    "start": "next start"\n  }\n}\n',
                ".env.local.example": "NEXT_PUBLIC_API_URL=http://localhost:8000\n",
                "src/app/layout.tsx": "import type { ReactNode } from 'react';\n\nexport default function RootLayout({ children }: { children: ReactNode }) {\n  return <html><body>{children}</body></html>;\n}\n",
                "src/app/page.tsx": "import { OrderList } from '../components/OrderList';\nimport { fetchOrders } from '../lib/api';\n\nexport default async function Page() {\n  const orders = await fetchOrders();\n  return <OrderList orders={orders} />;\n}\n",
                "src/components/OrderList.tsx": "import { formatCents } from '../lib/format';\n\nexport function OrderList({ orders }: { orders: { id: number; total_cents: number }[] }) {\n  return <ul>{orders.map((o) => <li key={o.id}>{formatCents(o.total_cents)}</li>)}</ul>;\n}\n",
                "src/components/LoginForm.tsx": "import { signIn } from '../lib/auth';\n\nexport function LoginForm() {\n  return <form onSubmit={() => signIn('', '')}><input name=\"email\" /></form>;\n}\n",
                "src/lib/api.ts": "export async function fetchOrders() {\n  const res = await fetch(process.env.NEXT_PUBLIC_API_URL + '/orders');\n  return res.json();\n}\n",
                "src/lib/auth.ts": "import { fetchOrders } from './api';\n\nexport async function signIn(email: string, password: string) {\n  return { email, ok: password.length > 0, probe: fetchOrders };\n}\n",
                "src/lib/format.ts": "export function formatCents(cents: number): string {\n  return (cents / 100).toFixed(2);\n}\n",
                "src/styles/globals.css": "body { font-family: system-ui; margin: 0; }\n",
            },
            "worker": {
                "requirements.txt": "redis==5.0.0\n",
                "Procfile": "worker: python -m worker.main\n",
                "worker/__init__.py": "",
                "worker/main.py": "from worker.jobs import run_pending\n\n\ndef main():\n    run_pending()\n\n\nif __name__ == \"__main__\":\n    main()\n",
                "worker/jobs.py": "from worker.email import send_email\n\nJOBS = []\n\n\ndef run_pending():\n    for job in JOBS:\n        send_email(job)\n",
                "worker/email.py": "def send_email(job):\n    return {\"sent\": job}\n",
            },
        },
    },
    "atlas": {
        "initialized": True,
        "goal": "# Atlas\n\nAPI gateway and billing for the Atlas suite.\n",
        "services": {
            "gateway": {
                "package.json": '{\n  "name": "atlas-gateway",\n  "scripts": {\n    "start": "node dist/index.js",\n    "dev": "tsx src/index.ts"\n  }\n}\n',
                "tsconfig.json": '{\n  "compilerOptions": { "strict": true }\n}\n',
                "src/index.ts": "import { authRoutes } from './routes/auth';\nimport { rateLimit } from './middleware/rateLimit';\nimport { config } from './config';\n\nexport function start() {\n  return { port: config.port, routes: authRoutes, limiter: rateLimit };\n}\n",
                "src/config.ts": "export const config = { port: Number(process.env.PORT ?? 3000), rps: 20 };\n",
                "src/routes/auth.ts": "import { verifyJwt } from '../middleware/jwt';\n\nexport const authRoutes = [{ path: '/login', guard: verifyJwt }];\n",
                "src/middleware/jwt.ts": "export function verifyJwt(token: string): boolean {\n  return token.split('.').length === 3;\n}\n",
                "src/middleware/rateLimit.ts": "import { config } from '../config';\n\nexport function rateLimit(count: number): boolean {\n  return count <= config.rps;\n}\n",
            },
            "billing": {
                "Makefile": "run:\n\tpython -m billing.invoice\n\ntest:\n\tpython -m pytest\n",
                "billing/__init__.py": "",
                "billing/invoice.py": "from billing.stripe_client import charge\n\n\ndef create_invoice(customer: str, cents: int):\n    return charge(customer, cents)\n",
                "billing/stripe_client.py": "def charge(customer: str, cents: int):\n    return {\"customer\": customer, \"cents\": cents, \"status\": \"ok\"}\n",
                "sql/schema.sql": "CREATE TABLE invoices (id SERIAL PRIMARY KEY, customer TEXT, cents INT);\n",
            },
        },
    },
    "R&D sandbox": {
        "initialized": False,
        "services": {
            "experiments": {
                "README.md": "# Experiments\n\nThrow-away prototypes.\n",
                "embeddings/search.py": "from embeddings.vectors import cosine\n\n\ndef search(query, docs):\n    return sorted(docs, key=lambda d: cosine(query, d))\n",
                "embeddings/vectors.py": "def cosine(a, b):\n    return 0.0\n",
                "notebook.py": "from embeddings.search import search\n\nprint(search([1], [[1]]))\n",
            },
        },
    },
}

# Commits each service's history is built from (oldest first); file sets come from the service files.
COMMIT_MESSAGES = ["Initial scaffold", "Add core modules", "Wire up tests", "Tidy configuration"]

# Uncommitted edits present from the start, so the changes panel is never empty for these services.
STARTING_EDITS: dict[tuple[str, str], dict[str, str]] = {
    ("northwind", "api"): {"app/db.py": "\n\ndef close_db():\n    _SESSION.clear()\n"},
    ("atlas", "gateway"): {"src/config.ts": "export const TIMEOUT_MS = 5000;\n"},
}

# Handoffs in pipeline order. "phase" is the phase at first start; "history" lists finished runs
# as (status, minutes ago started, minutes it ran); "outcome" is what the next run will do.
HANDOFFS: list[dict] = [
    {"id": "nw-api-001", "slug": "add-rate-limiting", "project": "northwind", "service": "api",
     "tier": "standard", "phase": "done", "history": [("completed", 190, 14)], "outcome": "completed",
     "title": "Add rate limiting to the orders API",
     "files": [("app/middleware/rate_limit.py", "new"), ("app/main.py", "modified")]},
    {"id": "nw-api-002", "slug": "fix-order-totals", "project": "northwind", "service": "api",
     "tier": "simple", "phase": "failed", "history": [("failed", 120, 9)], "outcome": "completed",
     "title": "Fix rounding of order totals", "files": None,
     "mentions": ["app/routes/orders.py", "tests/test_orders.py", "app/models.py"]},
    {"id": "nw-api-003", "slug": "api-auth-refresh-tokens", "project": "northwind", "service": "api",
     "tier": "standard", "phase": "running", "history": [], "outcome": "completed", "ttyd": True,
     "title": "Refresh tokens for API auth",
     "files": [("app/auth.py", "modified"), ("app/routes/tokens.py", "new"), ("tests/test_auth.py", "new")]},
    {"id": "nw-api-004", "slug": "paginate-orders-endpoint", "project": "northwind", "service": "api",
     "tier": "simple", "phase": "queued", "history": [("killed", 60, 3)], "outcome": "completed",
     "title": "Paginate GET /orders", "files": [("app/routes/orders.py", "modified")]},
    {"id": "nw-api-005", "slug": "orders-export-csv", "project": "northwind", "service": "api",
     "tier": "standard", "phase": "blocked", "blocked_by": "paginate-orders-endpoint", "history": [],
     "outcome": "completed", "title": "Export orders as CSV",
     "files": [("app/routes/export.py", "new")]},
    {"id": "nw-web-001", "slug": "order-list-empty-state", "project": "northwind", "service": "web",
     "tier": "simple", "phase": "done", "history": [("completed", 300, 11)], "outcome": "completed",
     "title": "Empty state for the order list", "files": None,
     "mentions": ["src/app/page.tsx", "src/components/OrderList.tsx", "src/app/page.tsx"]},
    {"id": "nw-web-002", "slug": "login-form-validation", "project": "northwind", "service": "web",
     "tier": "simple", "phase": "running", "history": [], "outcome": "failed",
     "title": "Validate the login form",
     "files": [("src/components/LoginForm.tsx", "modified"), ("src/lib/validate.ts", "new")]},
    {"id": "nw-web-003", "slug": "dashboard-charts", "project": "northwind", "service": "web",
     "tier": "complex", "phase": "queued", "history": [], "outcome": "completed",
     "title": "Revenue charts on the dashboard",
     "files": [("src/components/RevenueChart.tsx", "new"), ("src/app/page.tsx", "modified")]},
    {"id": "nw-wrk-001", "slug": "retry-email-jobs", "project": "northwind", "service": "worker",
     "tier": "standard", "phase": "failed", "history": [("timed_out", 240, 45)], "outcome": "completed",
     "title": "Retry failed email jobs", "files": [("worker/jobs.py", "modified")]},
    {"id": "nw-wrk-002", "slug": "nightly-report-job", "project": "northwind", "service": "worker",
     "tier": "standard", "phase": "queued", "history": [], "outcome": "hang",
     "title": "Nightly sales report job", "files": [("worker/report.py", "new")]},
    {"id": "at-gw-001", "slug": "jwt-middleware", "project": "atlas", "service": "gateway",
     "tier": "standard", "phase": "done", "history": [("completed", 1500, 18)], "outcome": "completed",
     "title": "JWT middleware for the gateway",
     "files": [("src/middleware/jwt.ts", "new"), ("src/routes/auth.ts", "modified")]},
    {"id": "at-gw-002", "slug": "rate-limit-config", "project": "atlas", "service": "gateway",
     "tier": "triage", "phase": "queued", "history": [], "outcome": "completed",
     "title": "Make the rate limit configurable", "files": [("src/config.ts", "modified")]},
    {"id": "at-bil-001", "slug": "invoice-pdf", "project": "atlas", "service": "billing",
     "tier": "standard", "phase": "queued", "history": [], "outcome": "completed",
     "title": "Render invoices as PDF", "files": [("billing/pdf.py", "new"), ("billing/invoice.py", "modified")]},
    {"id": "at-bil-002", "slug": "stripe-webhooks", "project": "atlas", "service": "billing",
     "tier": "complex", "phase": "blocked", "blocked_by": "invoice-pdf", "history": [], "outcome": "completed",
     "title": "Handle Stripe webhooks", "files": [("billing/webhooks.py", "new")]},
]

MODEL_BY_TIER = {"triage": "Haiku 4.5", "simple": "Sonnet 4.6", "standard": "Sonnet 4.6", "complex": "Opus 4.8"}


def handoff_document(h: dict, executed: bool) -> str:
    """The Markdown task document of a handoff."""
    model = MODEL_BY_TIER.get(h["tier"], "Sonnet 4.6")
    lines = [f"# {h['title']}", "",
             f"**Tier:** {h['tier']}",
             f"**{'Executed with' if executed else 'Execute with'}:** claude / {model}",
             "**Created by:** architect", f"**Service:** {h['service']}", "",
             "## Context", ""]
    if h.get("files") is None:
        mentions = h.get("mentions", [])
        lines.append(f"The change touches `{mentions[0]}` first; see also {', '.join(mentions[1:])} for the related code.")
        lines.append(f"Keep {mentions[0]} small and readable.")
    else:
        lines.append(f"Part of the {h['project']} roadmap for the {h['service']} service.")
    lines += ["", "## Tasks", "",
              f"- [{'x' if executed else ' '}] Read the existing code of `{h['service']}`",
              f"- [{'x' if executed else ' '}] Implement: {h['title'].lower()}",
              "- [ ] Add or update tests", ""]
    if h.get("files") is not None:
        lines += ["## Files", ""]
        lines += [f"- `{path}` — {status}" for path, status in h["files"]]
        lines.append("")
    lines += ["## Acceptance", "", "| Check | Expected |", "|---|---|",
              "| Tests | all pass |", "| Lint | clean |", "",
              "---", f"Handoff `{h['slug']}` · ~~draft~~ final"]
    return "\n".join(lines) + "\n"


def touched_files(h: dict) -> list[str]:
    if h.get("files") is not None:
        return [path for path, _ in h["files"]]
    seen: list[str] = []
    for path in h.get("mentions", []):
        if path not in seen:
            seen.append(path)
    return seen


def comment_for(path: str, text: str) -> str:
    if path.endswith((".py", ".toml", ".yml", ".yaml", ".sh")) or "." not in path.rsplit("/", 1)[-1]:
        return f"# {text}\n"
    if path.endswith((".md",)):
        return f"\n{text}\n"
    if path.endswith((".css", ".sql")):
        return f"/* {text} */\n" if path.endswith(".css") else f"-- {text}\n"
    return f"// {text}\n"


def agent_steps(h: dict, provider: str) -> list[dict]:
    """What the scripted agent prints and edits while it works on a handoff."""
    steps: list[dict] = [{"say": f"● Reading handoff {h['slug']} ({h['tier']})"},
                         {"say": f"● Exploring {h['project']}/{h['service']}"}]
    for path in touched_files(h):
        steps.append({"say": f"  ⎿ Read {path}"})
        steps.append({"say": f"✎ Editing {path}",
                      "edit": {"path": path, "append": comment_for(path, f"{h['slug']}: change by {provider}")}})
    steps += [{"say": "● Running tests"}, {"say": "  ⎿ 14 passed in 1.2s"}]
    return steps


def transcript(h: dict, provider: str, model: str, session_id: str, status: str) -> str:
    lines = [f"╭─ {provider} · {model}", f"│ session {session_id[:8]} · {h['slug']}", "╰─ reading handoff…"]
    lines += [s["say"] for s in agent_steps(h, provider)]
    ending = {"completed": "✓ Handoff complete. All checks pass.",
              "failed": "✗ Tests failed: 2 failing, 14 passing. Giving up on this handoff.",
              "timed_out": "… waiting for the test suite (12)\n⏱ Session exceeded its time box and was stopped.",
              "killed": "^C\nSession killed."}[status]
    return "\n".join(lines) + "\n" + ending + "\n"


INBOX: list[dict] = [
    {"type": "daily_summary", "title": "Daily summary", "project": "", "service": "",
     "body": "Yesterday: 4 sessions, 3 completed, 1 timed out.", "minutes_ago": 600, "read": True},
    {"type": "deploy_finished", "title": "Deploy finished", "project": "atlas", "service": "gateway",
     "body": "gateway deployed to staging (rapid rollout).", "minutes_ago": 400, "read": False},
]

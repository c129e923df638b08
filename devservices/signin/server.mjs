// Sign-in website stand-in.
//
//   serve-signin [--port N] [--state DIR] [--token-ttl SECONDS]
//
// GET /auth/sign-in and /auth/sign-up (query desktop=1) show a form; POSTing it (name, email, and
// optionally alg=RS256|ES256 and fault=expired|unknown-key|alg-none|malformed, as form fields or query)
// issues a signed token and answers 302 to vyre://auth/callback?token=…&name=… with a page linking there.
// Public keys: /.well-known/jwks.json. POST /__standin/token answers the same token as JSON.
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { buildClaims } from './claims.mjs';
import { FAULTS, issueToken } from './jwt.mjs';
import { loadKeys, publishedJwks } from './keys.mjs';
import { avatarSvg, formPage, handBackPage } from './pages.mjs';
import { defaultPort } from './ports.mjs';

const SEED_USER = { name: 'Ada Lovelace', email: 'ada@example.com' };
const CALLBACK_BASE = 'vyre://auth/callback';

const { values: options } = parseArgs({
  options: {
    port: { type: 'string' },
    state: { type: 'string' },
    'token-ttl': { type: 'string', default: '3600' },
  },
});
const port = options.port !== undefined ? Number(options.port) : defaultPort('VYRE_DEV_SIGNIN_PORT');
const stateDir = options.state ?? process.env.VYRE_SIGNIN_STATE ?? join(tmpdir(), 'vyre-standins', 'signin');
const ttlSeconds = Number(options['token-ttl']);
const keys = loadKeys(stateDir);
let origin = '';

function corsHeaders(req) {
  return req.headers.origin ? { 'Access-Control-Allow-Origin': req.headers.origin, Vary: 'Origin' } : { 'Access-Control-Allow-Origin': '*' };
}

function send(req, res, status, type, body, extra = {}) {
  const data = Buffer.from(body);
  res.writeHead(status, { 'Content-Type': type, 'Content-Length': data.length, ...corsHeaders(req), ...extra });
  res.end(req.method === 'HEAD' ? undefined : data);
}

const sendJson = (req, res, status, doc, extra) => send(req, res, status, 'application/json', JSON.stringify(doc, null, 2) + '\n', extra);
const sendHtml = (req, res, status, html, extra) => send(req, res, status, 'text/html; charset=utf-8', html, extra);

async function readForm(req) {
  const chunks = [];
  for await (const chunk of req) chunks.push(chunk);
  const text = Buffer.concat(chunks).toString('utf8');
  if ((req.headers['content-type'] ?? '').includes('application/json')) {
    try { return new URLSearchParams(Object.entries(JSON.parse(text) ?? {})); } catch { return new URLSearchParams(); }
  }
  return new URLSearchParams(text);
}

// Form fields first, then the query, so a test can also pick alg or fault in the page address.
function tokenRequest(form, query) {
  const pick = (name) => form.get(name) ?? query.get(name) ?? '';
  return {
    name: pick('name'),
    email: pick('email'),
    alg: pick('alg') || 'RS256',
    fault: pick('fault'),
    desktop: pick('desktop') === '1',
  };
}

function requestProblem({ email, alg, fault }) {
  if (!email.trim()) return 'Enter your e-mail address.';
  if (!['RS256', 'ES256'].includes(alg)) return 'Unknown signing algorithm.';
  if (fault && !FAULTS.includes(fault)) return `Unknown fault; use one of ${FAULTS.join(', ')}.`;
  return '';
}

function issue({ name, email, alg, fault }) {
  const claims = buildClaims({ name, email, origin, now: Math.floor(Date.now() / 1000), ttlSeconds, expired: fault === 'expired' });
  const token = issueToken(keys, alg, claims, fault);
  const params = new URLSearchParams({ token });
  if (name.trim()) params.set('name', name.trim());
  return { token, claims, callbackUrl: `${CALLBACK_BASE}?${params}` };
}

async function handle(req, res) {
  const url = new URL(req.url, origin);
  const path = url.pathname.replace(/\/+$/, '') || '/';
  const authPage = path.match(/^\/auth\/(sign-in|sign-up)$/);

  if (req.method === 'OPTIONS') {
    res.writeHead(204, { ...corsHeaders(req), 'Access-Control-Allow-Methods': 'GET, HEAD, POST, OPTIONS',
      'Access-Control-Allow-Headers': req.headers['access-control-request-headers'] ?? 'Content-Type', 'Content-Length': 0 });
    return res.end();
  }
  if ((req.method === 'GET' || req.method === 'HEAD') && authPage) {
    const request = tokenRequest(new URLSearchParams(), url.searchParams);
    return sendHtml(req, res, 200, formPage(authPage[1], { ...SEED_USER, ...request, name: request.name || SEED_USER.name, email: request.email || SEED_USER.email }));
  }
  if (req.method === 'POST' && authPage) {
    const request = tokenRequest(await readForm(req), url.searchParams);
    const problem = requestProblem(request);
    if (problem) return sendHtml(req, res, 400, formPage(authPage[1], { ...request, error: problem }));
    const { callbackUrl } = issue(request);
    const html = handBackPage(callbackUrl, request.name.trim() || request.email.trim());
    return sendHtml(req, res, request.desktop ? 302 : 200, html, request.desktop ? { Location: callbackUrl } : {});
  }
  if (req.method === 'POST' && path === '/__standin/token') {
    const request = tokenRequest(await readForm(req), url.searchParams);
    const problem = requestProblem(request);
    if (problem) return sendJson(req, res, 400, { error: problem });
    const { token, claims, callbackUrl } = issue(request);
    return sendJson(req, res, 200, { token, claims, callback_url: callbackUrl });
  }
  if (req.method === 'GET' || req.method === 'HEAD') {
    if (path === '/.well-known/jwks.json') return sendJson(req, res, 200, publishedJwks(keys), { 'Cache-Control': 'max-age=300' });
    if (path === '/.well-known/openid-configuration') {
      return sendJson(req, res, 200, { issuer: origin, jwks_uri: `${origin}/.well-known/jwks.json`, id_token_signing_alg_values_supported: ['RS256', 'ES256'] });
    }
    const avatar = path.match(/^\/avatars\/([A-Za-z]{1,3})\.svg$/);
    if (avatar) return send(req, res, 200, 'image/svg+xml', avatarSvg(avatar[1].toUpperCase()));
    if (path === '/') return sendHtml(req, res, 302, '', { Location: '/auth/sign-in' });
  }
  return sendJson(req, res, 404, { error: 'not found' });
}

const server = createServer((req, res) => {
  handle(req, res).catch((error) => {
    console.error(error);
    if (!res.headersSent) sendJson(req, res, 500, { error: 'internal error' });
    else res.destroy();
  });
});

server.listen(port, '127.0.0.1', () => {
  origin = `http://127.0.0.1:${server.address().port}`;
  console.log(`sign-in website listening on ${origin}`);
});

function stop() {
  server.close(() => {
    console.error('sign-in website stopped');
    process.exit(0);
  });
  server.closeAllConnections();
}
process.on('SIGTERM', stop);
process.on('SIGINT', stop);

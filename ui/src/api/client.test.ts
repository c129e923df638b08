import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

// The client outside the desktop shell, against a recording fetch. Each test loads the module afresh, because
// the base is resolved once per page load.

interface Sent {
  url: string;
  method: string;
  headers?: HeadersInit;
  body?: BodyInit | null;
}

function recordingFetch(answer: (url: string) => Response = () => Response.json({})) {
  const sent: Sent[] = [];
  const fetchMock = vi.fn(async (input: RequestInfo | URL, init?: RequestInit) => {
    const url = String(input);
    sent.push({ url, method: init?.method ?? 'GET', headers: init?.headers, body: init?.body });
    return answer(url);
  });
  vi.stubGlobal('fetch', fetchMock);
  return sent;
}

async function loadClient(buildUrl = 'http://127.0.0.1:9999') {
  vi.stubEnv('VITE_API_URL', buildUrl);
  vi.resetModules();
  return import('./index');
}

beforeEach(() => vi.useRealTimers());
afterEach(() => {
  vi.unstubAllGlobals();
  vi.unstubAllEnvs();
});

describe('requests', () => {
  it('hands back the same value for an unchanged answer and a new one when the text changes', async () => {
    let body = '{"items":[{"id":"a"}]}';
    recordingFetch(() => new Response(body, { headers: { 'Content-Type': 'application/json' } }));
    const client = await loadClient('');
    const first = await client.getQueue();
    expect(await client.getQueue()).toBe(first);
    body = '{"items":[{"id":"b"}]}';
    const changed = await client.getQueue();
    expect(changed).not.toBe(first);
    expect(changed).toEqual({ items: [{ id: 'b' }] });
    await expect(client.getHandoff('x')).resolves.toEqual({ items: [{ id: 'b' }] });
    body = 'not json';
    await expect(client.getQueue()).rejects.toThrow(SyntaxError);
  });

  it('reads a list the answer leaves out as empty, and an unchanged such answer keeps its identity', async () => {
    let body = '{"active":[{"session_id":"a"}]}';
    recordingFetch(() => new Response(body));
    const client = await loadClient('');
    const first = await client.getSessions();
    expect(first).toEqual({ active: [{ session_id: 'a' }], recent: [] });
    expect(await client.getSessions()).toBe(first);
    body = 'null';
    expect(await client.getSessions()).toEqual({ active: [], recent: [] });
    body = '{"handoffs":"none"}';
    expect(await client.getHandoffContent('a')).toEqual({ handoffs: [] });
  });

  it('resolves the base to the build-time address, or the page origin when none was fixed', async () => {
    const sent = recordingFetch(() => Response.json({ active: [], recent: [] }));
    await (await loadClient('http://127.0.0.1:9999')).getSessions();
    await (await loadClient('')).getSessions();
    expect(sent.map((request) => request.url)).toEqual(['http://127.0.0.1:9999/api/sessions/', '/api/sessions/']);
  });

  it('percent-encodes names in paths and queries', async () => {
    const sent = recordingFetch((url) =>
      url.includes('/terminal/open') || url.includes('/ttyd/start')
        ? Response.json({ key: 'k', port: 7681, tmux: 't', provider: 'claude' })
        : Response.json({}),
    );
    const client = await loadClient();
    await client.getChanges('R&D sandbox', 'api/v2');
    await client.openTerminal('R&D sandbox', 'auto');
    await client.closeTerminal('R&D sandbox:claude');
    await client.getSessionPane('a b');
    expect(await client.startWebTerminal('vyre web:1')).toBe(7681);
    await client.stopWebTerminal('vyre web:1');
    expect(sent.map((request) => request.url.replace('http://127.0.0.1:9999', ''))).toEqual([
      '/api/changes/R%26D%20sandbox/api%2Fv2',
      '/api/terminal/open?workspace=R%26D%20sandbox&provider=auto',
      '/api/terminal/close/R%26D%20sandbox%3Aclaude',
      '/api/sessions/a%20b/pane',
      '/api/ttyd/start/vyre%20web%3A1?writable=true',
      '/api/ttyd/stop/vyre%20web%3A1',
    ]);
    expect(sent.map((request) => request.method)).toEqual(['GET', 'POST', 'DELETE', 'GET', 'POST', 'DELETE']);
  });

  it.each([
    [{}, '/api/queue'],
    [{ phase: 'blocked' }, '/api/queue?phase=blocked'],
    [
      { q: 'fix login', phase: 'queued', service: 'web', project: 'north' },
      '/api/queue?project=north&service=web&phase=queued&q=fix%20login',
    ],
    [{ project: '', q: 'x' }, '/api/queue?q=x'],
  ])('getQueue(%o) asks for %s', async (filter, path) => {
    const sent = recordingFetch(() => Response.json({ items: [] }));
    await (await loadClient('')).getQueue(filter);
    expect(sent[0]?.url).toBe(path);
  });

  it('saves a provider as JSON with its id beside the fields, and reads the answer whatever its status', async () => {
    const sent = recordingFetch(() => Response.json({ detail: 'unknown provider' }, { status: 404 }));
    const answer = await (await loadClient('')).saveProvider('codex', { default_model: 'o3' });
    expect(answer).toEqual({ detail: 'unknown provider' });
    expect(sent[0]).toMatchObject({
      url: '/api/providers/save',
      method: 'PUT',
      headers: { 'Content-Type': 'application/json' },
    });
    expect(JSON.parse(String(sent[0]?.body))).toEqual({ provider_id: 'codex', default_model: 'o3' });
  });
});

describe('failures', () => {
  it.each([404, 500])('a %i answer fails the shared GET step with "API error: %i"', async (status) => {
    recordingFetch(() => new Response('nope', { status }));
    await expect((await loadClient()).getSessions()).rejects.toThrow(`API error: ${status}`);
  });

  it('fire-and-forget calls ignore the answer and fail only when nothing can be sent', async () => {
    recordingFetch(() => new Response('<html>', { status: 409 }));
    const client = await loadClient();
    await expect(client.removeSession('s1')).resolves.toBeUndefined();
    vi.stubGlobal('fetch', vi.fn().mockRejectedValue(new TypeError('Failed to fetch')));
    await expect(client.killSession('s1')).rejects.toThrow('Failed to fetch');
  });
});

describe('checkServerHealth', () => {
  it('gives the report on success and null on a failure status or a network failure', async () => {
    const client = await loadClient();
    recordingFetch(() => Response.json({ status: 'ok', version: '1.2.0', identity: 'ab12cd34' }));
    await expect(client.checkServerHealth('http://box:8420')).resolves.toEqual({
      status: 'ok',
      version: '1.2.0',
      identity: 'ab12cd34',
    });
    recordingFetch(() => Response.json({ status: 'down' }, { status: 503 }));
    await expect(client.checkServerHealth('http://box:8420')).resolves.toBeNull();
    vi.stubGlobal('fetch', vi.fn().mockRejectedValue(new TypeError('Failed to fetch')));
    await expect(client.checkServerHealth('http://box:8420')).resolves.toBeNull();
  });

  it('fails on a success answer that is not JSON', async () => {
    recordingFetch(() => new Response('<html>hello</html>'));
    await expect((await loadClient()).checkServerHealth('')).rejects.toThrow();
  });

  it('gives up after five seconds on a server that never answers', async () => {
    const client = await loadClient();
    vi.useFakeTimers();
    let askedFor = '';
    vi.stubGlobal(
      'fetch',
      vi.fn(
        (url: string, init?: RequestInit) =>
          new Promise<Response>((_resolve, reject) => {
            askedFor = url;
            init?.signal?.addEventListener('abort', () => reject(new DOMException('aborted', 'AbortError')));
          }),
      ),
    );
    let settled = false;
    const health = client.checkServerHealth('http://10.1.1.1:8420').finally(() => (settled = true));
    await vi.advanceTimersByTimeAsync(4999);
    expect(settled).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    await expect(health).resolves.toBeNull();
    expect(askedFor).toBe('http://10.1.1.1:8420/api/health');
  });
});

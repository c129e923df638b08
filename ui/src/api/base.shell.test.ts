import { afterEach, describe, expect, it, vi } from 'vitest';

// Inside the desktop shell the base comes from the connection mode, asked once per page load.
Object.defineProperty(window, 'vyreDesktopShell', { value: true });

function fakeShell(answer: () => { json?: string; error?: string }) {
  let asked = 0;
  const onMessage = (event: MessageEvent) => {
    const data = event.data as { type?: string; id: number; command: string };
    if (data?.type !== 'vyre-bridge-request' || data.command !== 'get_mode') return;
    asked += 1;
    const { json, error } = answer();
    const reply = { type: 'vyre-bridge-reply', id: data.id, ok: error === undefined, json, error };
    setTimeout(() => window.dispatchEvent(new MessageEvent('message', { data: reply, source: window })));
  };
  window.addEventListener('message', onMessage);
  return { asked: () => asked, stop: () => window.removeEventListener('message', onMessage) };
}

const mode = (apiUrl: string) => JSON.stringify({ mode: 'local', api_url: apiUrl, web_url: '', ssh_host: '' });

let stop = () => {};
afterEach(() => {
  stop();
  vi.unstubAllEnvs();
  vi.unstubAllGlobals();
});

async function freshClient() {
  vi.stubEnv('VITE_API_URL', 'http://build-time:1');
  vi.resetModules();
  return import('./index');
}

describe('base inside the desktop shell', () => {
  it("takes the mode's api_url once and keeps it for the page even when the mode changes", async () => {
    let apiUrl = 'http://localhost:8420';
    const shell = fakeShell(() => ({ json: mode(apiUrl) }));
    stop = shell.stop;
    const fetchMock = vi.fn(async () => Response.json({ active: [], recent: [] }));
    vi.stubGlobal('fetch', fetchMock);
    const client = await freshClient();
    const [first, racing] = await Promise.all([client.getBase(), client.getBase()]);
    apiUrl = 'http://10.0.0.5:8420';
    await client.getSessions();
    expect([first, racing]).toEqual(['http://localhost:8420', 'http://localhost:8420']);
    expect(fetchMock).toHaveBeenCalledWith('http://localhost:8420/api/sessions/');
    expect(shell.asked()).toBe(1);
  });

  it.each([
    ['an empty api_url gives the page origin', { json: mode('') }, ''],
    ['a failed get_mode falls back to the build-time address', { error: 'broken' }, 'http://build-time:1'],
  ])('%s', async (_case, answer, base) => {
    stop = fakeShell(() => answer).stop;
    await expect((await freshClient()).getBase()).resolves.toBe(base);
  });
});

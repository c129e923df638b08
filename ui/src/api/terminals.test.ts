import { afterEach, describe, expect, it, vi } from 'vitest';

// Uploading a file and typing into a terminal, outside the desktop shell against a recording fetch.

interface Sent {
  url: string;
  init: RequestInit;
}

function recordingFetch(answer: () => Response) {
  const sent: Sent[] = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(async (input: RequestInfo | URL, init: RequestInit = {}) => {
      sent.push({ url: String(input), init });
      return answer();
    }),
  );
  return sent;
}

async function loadClient() {
  vi.stubEnv('VITE_API_URL', 'http://127.0.0.1:9999');
  vi.resetModules();
  return import('./index');
}

afterEach(() => {
  vi.unstubAllGlobals();
  vi.unstubAllEnvs();
});

describe('upload', () => {
  it('posts the file as the multipart field "file" to the trailing-slash path and returns the stored path', async () => {
    const sent = recordingFetch(() => Response.json({ path: '/srv/vyre/uploads/notes.md' }));
    const file = new File(['# notes'], 'notes.md', { type: 'text/markdown' });
    expect(await (await loadClient()).uploadFile(file)).toEqual({ path: '/srv/vyre/uploads/notes.md' });

    expect(sent).toHaveLength(1);
    expect(sent[0]?.url).toBe('http://127.0.0.1:9999/api/upload/');
    expect(sent[0]?.init.method).toBe('POST');
    expect(sent[0]?.init.headers).toBeUndefined();
    const body = sent[0]?.init.body;
    expect(body).toBeInstanceOf(FormData);
    expect((body as FormData).get('file')).toBe(file);
  });

  it('passes on an answer without a path, and fails on one that is not JSON', async () => {
    const client = await loadClient();
    recordingFetch(() => Response.json({ detail: 'too large' }, { status: 413 }));
    expect(await client.uploadFile(new File(['x'], 'x.txt'))).toEqual({ detail: 'too large' });
    recordingFetch(() => new Response('Bad Gateway', { status: 502 }));
    await expect(client.uploadFile(new File(['x'], 'x.txt'))).rejects.toThrow();
  });
});

describe('typing into a terminal', () => {
  it('posts the text as JSON to the percent-encoded key', async () => {
    const sent = recordingFetch(() => new Response(null, { status: 204 }));
    await (await loadClient()).typeIntoTerminal('R&D sandbox:claude', '/srv/uploads/a b.png');
    expect(sent).toEqual([
      {
        url: 'http://127.0.0.1:9999/api/terminal/type/R%26D%20sandbox%3Aclaude',
        init: {
          method: 'POST',
          headers: { 'Content-Type': 'application/json' },
          body: '{"text":"/srv/uploads/a b.png"}',
        },
      },
    ]);
  });

  it('fails when the service refuses', async () => {
    recordingFetch(() => Response.json({ detail: 'no such terminal' }, { status: 404 }));
    await expect((await loadClient()).typeIntoTerminal('gone:claude', 'x')).rejects.toThrow('API error: 404');
  });
});

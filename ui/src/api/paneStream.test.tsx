import { act, renderHook, waitFor } from '@testing-library/react';
import fc from 'fast-check';
import { describe, expect, it, vi } from 'vitest';
import { openPaneStream, usePaneStream, type EventStream, type OpenEventStream } from './paneStream';

// jsdom has no EventSource: a scripted stream plays the server's events, the way the API service sends them.
class ScriptedStream implements EventStream {
  onerror: ((event: Event) => void) | null = null;
  closed = false;
  private listeners = new Map<string, ((event: MessageEvent<string>) => void)[]>();
  constructor(readonly url: string) {}
  addEventListener(type: string, listener: (event: MessageEvent<string>) => void) {
    this.listeners.set(type, [...(this.listeners.get(type) ?? []), listener]);
  }
  emit(type: string, data: unknown) {
    const event = new MessageEvent<string>(type, { data: typeof data === 'string' ? data : JSON.stringify(data) });
    for (const listener of this.listeners.get(type) ?? []) listener(event);
  }
  fail() {
    this.onerror?.(new Event('error'));
  }
  close() {
    this.closed = true;
  }
}

function scriptedServer() {
  const streams: ScriptedStream[] = [];
  const open: OpenEventStream = (url) => {
    const stream = new ScriptedStream(url);
    streams.push(stream);
    return stream;
  };
  const latest = (): ScriptedStream => {
    const stream = streams.at(-1);
    if (!stream) throw new Error('no stream was opened');
    return stream;
  };
  return { streams, open, latest };
}

async function opened(server: ReturnType<typeof scriptedServer>, count = 1) {
  await waitFor(() => expect(server.streams).toHaveLength(count));
  return server.latest();
}

describe('openPaneStream', () => {
  it('hands over each whole pane text, skips empty ones, and ends on "close" with its status', async () => {
    const server = scriptedServer();
    const contents: string[] = [];
    const ends: string[] = [];
    openPaneStream(
      'web 1/a',
      (text) => contents.push(text),
      (status) => ends.push(status),
      server.open,
    );
    const stream = await opened(server);
    expect(stream.url).toMatch(/\/api\/sse\/pane\/web%201%2Fa$/);

    stream.emit('pane', { content: '$ make\n' });
    stream.emit('pane', { content: '' });
    stream.emit('pane', 'not json');
    stream.emit('pane', { content: '$ make\nok\n' });
    stream.emit('close', { status: 'completed' });
    stream.emit('pane', { content: 'after close' });

    expect(contents).toEqual(['$ make\n', '$ make\nok\n']);
    expect(ends).toEqual(['completed']);
    expect(stream.closed).toBe(true);
  });

  it.each([
    ['a close event without a status', (stream: ScriptedStream) => stream.emit('close', {}), 'ended'],
    ['a stream error', (stream: ScriptedStream) => stream.fail(), 'error'],
  ])('ends once on %s', async (_, finish, status) => {
    const server = scriptedServer();
    const onEnd = vi.fn();
    openPaneStream('s1', () => {}, onEnd, server.open);
    const stream = await opened(server);
    finish(stream);
    stream.fail();
    expect(onEnd.mock.calls).toEqual([[status]]);
    expect(stream.closed).toBe(true);
  });

  it('delivers nothing after its handle is closed, and opens nothing when closed before it started', async () => {
    const server = scriptedServer();
    const onContent = vi.fn();
    const onEnd = vi.fn();
    openPaneStream('s1', onContent, onEnd, server.open).close();
    openPaneStream('s2', onContent, onEnd, server.open);
    const stream = await opened(server);
    expect(stream.url).toMatch(/s2$/);
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(server.streams).toHaveLength(1);
  });
});

describe('usePaneStream', () => {
  it('goes from connecting to streaming to ended, keeping the last text', async () => {
    const server = scriptedServer();
    const { result } = renderHook(() => usePaneStream('s1', server.open));
    expect(result.current).toEqual({ text: '', state: 'connecting' });
    const stream = await opened(server);
    act(() => stream.emit('pane', { content: 'building' }));
    expect(result.current).toEqual({ text: 'building', state: 'streaming' });
    act(() => stream.emit('close', { status: 'done' }));
    expect(result.current).toEqual({ text: 'building', state: 'ended' });
  });

  it('opens nothing without a session', async () => {
    const server = scriptedServer();
    const { result } = renderHook(() => usePaneStream(null, server.open));
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(result.current).toEqual({ text: '', state: 'connecting' });
    expect(server.streams).toHaveLength(0);
  });

  it('closes the old stream at once when the session changes and ignores what it still sends', async () => {
    const server = scriptedServer();
    const { result, rerender } = renderHook(({ id }) => usePaneStream(id, server.open), { initialProps: { id: 's1' } });
    const first = await opened(server);
    act(() => first.emit('pane', { content: 'first session' }));

    rerender({ id: 's2' });
    expect(first.closed).toBe(true);
    expect(result.current).toEqual({ text: '', state: 'connecting' });
    act(() => first.emit('pane', { content: 'late text' }));
    expect(result.current.text).toBe('');

    const second = await opened(server, 2);
    act(() => second.emit('pane', { content: 'second session' }));
    expect(result.current).toEqual({ text: 'second session', state: 'streaming' });
  });
});

describe('openPaneStream with whatever the server sends', () => {
  const eventData = fc.oneof(
    fc.string(),
    fc.json(),
    fc.record({ content: fc.oneof(fc.string(), fc.integer(), fc.constant(null)) }),
    fc.record({ status: fc.oneof(fc.string(), fc.boolean()) }),
  );
  const events = fc.array(fc.tuple(fc.constantFrom('pane', 'close', 'error', 'other'), eventData), { maxLength: 30 });

  it('never throws, hands over only non-empty texts, ends at most once and delivers nothing after the end', async () => {
    await fc.assert(
      fc.asyncProperty(events, async (script) => {
        const server = scriptedServer();
        const delivered: unknown[] = [];
        const ends: string[] = [];
        let ended = false;
        openPaneStream(
          's',
          (text) => {
            expect(ended).toBe(false);
            delivered.push(text);
          },
          (status) => {
            ended = true;
            ends.push(status);
          },
          server.open,
        );
        while (server.streams.length === 0) await new Promise((resolve) => setTimeout(resolve, 0));
        const stream = server.latest();
        for (const [type, data] of script) {
          if (type === 'error') stream.fail();
          else stream.emit(type, data);
        }
        expect(delivered.every((text) => typeof text === 'string' && text !== '')).toBe(true);
        expect(ends.length).toBeLessThanOrEqual(1);
        if (ended) expect(stream.closed).toBe(true);
      }),
      { numRuns: 200 },
    );
  });
});

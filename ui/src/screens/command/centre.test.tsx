import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { SWRConfig } from 'swr';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useUIStore } from '../../state';
import { testSession as session } from '../../testing/sessionFixture';
import { CentreHeader } from './CentreHeader';
import { TerminalBox } from './TerminalBox';

// The centre column against a recording network edge: the API service's answers, and a scripted pane stream
// standing in for the browser's EventSource, which jsdom lacks.

interface Sent {
  method: string;
  path: string;
}
let sent: Sent[];
let streams: { url: string; emit: (type: string, data: unknown) => void; closed: boolean }[];

beforeEach(() => {
  sent = [];
  streams = [];
  useUIStore.setState(useUIStore.getInitialState(), true);
  vi.stubEnv('VITE_API_URL', '');
  vi.stubGlobal(
    'fetch',
    vi.fn(async (input: RequestInfo | URL, init?: RequestInit) => {
      const path = String(input);
      sent.push({ method: init?.method ?? 'GET', path });
      if (path.startsWith('/api/ttyd/start/')) return Response.json({ port: 7700 });
      if (path.endsWith('/pane')) return Response.json({ content: 'last words of the agent' });
      if (path === '/api/sessions/') return Response.json({ active: [], recent: [] });
      return Response.json({});
    }),
  );
  vi.stubGlobal(
    'EventSource',
    class {
      onerror: ((event: Event) => void) | null = null;
      private listeners: Record<string, ((event: MessageEvent<string>) => void)[]> = {};
      closed = false;
      constructor(readonly url: string) {
        streams.push(this);
      }
      addEventListener(type: string, listener: (event: MessageEvent<string>) => void) {
        (this.listeners[type] ??= []).push(listener);
      }
      emit(type: string, data: unknown) {
        for (const listener of this.listeners[type] ?? [])
          listener(new MessageEvent(type, { data: JSON.stringify(data) }));
      }
      close() {
        this.closed = true;
      }
    },
  );
});

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.unstubAllEnvs();
});

const fresh = (children: ReactNode) => <SWRConfig value={{ provider: () => new Map() }}>{children}</SWRConfig>;
const requests = (method: string, prefix: string) =>
  sent.filter((r) => r.method === method && r.path.startsWith(prefix));

describe('the session terminal box', () => {
  it('embeds a terminal the session already serves, and neither starts nor stops one', async () => {
    const view = render(fresh(<TerminalBox session={session({ ttyd_port: 7681 })} />));
    const frame = await screen.findByTitle('Web terminal on port 7681');
    expect(frame.getAttribute('src')).toBe('http://localhost:7681');
    expect(screen.getByText('interactive')).toBeTruthy();
    view.unmount();
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(requests('POST', '/api/ttyd/')).toEqual([]);
    expect(requests('DELETE', '/api/ttyd/')).toEqual([]);
  });

  it('starts a terminal for a live session without one and stops it when another session is shown', async () => {
    const view = render(fresh(<TerminalBox key="1" session={session()} />));
    expect((await screen.findByTitle('Web terminal on port 7700')).getAttribute('src')).toBe('http://localhost:7700');
    expect(requests('POST', '/api/ttyd/start/')).toEqual([
      { method: 'POST', path: '/api/ttyd/start/vyre-north-web?writable=true' },
    ]);

    view.rerender(
      fresh(
        <TerminalBox key="2" session={session({ session_id: 'sess-2', tmux_session: 'other', ttyd_port: 7682 })} />,
      ),
    );
    await waitFor(() =>
      expect(requests('DELETE', '/api/ttyd/')).toEqual([{ method: 'DELETE', path: '/api/ttyd/stop/vyre-north-web' }]),
    );
    expect(requests('POST', '/api/ttyd/start/')).toHaveLength(1);
  });

  it('shows the stream of a live session, replacing its text, and keeps the last text once it ends', async () => {
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => Response.json({})),
    );
    render(fresh(<TerminalBox session={session()} />));
    expect(await screen.findByText('Connecting to agent...')).toBeTruthy();
    const stream = await waitFor(() => {
      const opened = streams[0];
      if (!opened) throw new Error('no stream yet');
      return opened;
    });
    expect(stream.url).toBe('/api/sse/pane/sess-1');
    act(() => stream.emit('pane', { content: '' }));
    expect(screen.getByText('Connecting to agent...')).toBeTruthy();
    act(() => stream.emit('pane', { content: 'step 1' }));
    act(() => stream.emit('pane', { content: 'step 1\nstep 2' }));
    expect(screen.getByText(/step 1\s+step 2/).textContent).toBe('step 1\nstep 2');
    act(() => stream.emit('close', { status: 'completed' }));
    expect(screen.getByText(/step 2/)).toBeTruthy();
    expect(stream.closed).toBe(true);
  });

  it('shows the captured pane of a session that is not live, without any stream or terminal server', async () => {
    render(fresh(<TerminalBox session={session({ status: 'completed' })} />));
    expect(await screen.findByText('last words of the agent')).toBeTruthy();
    expect(streams).toEqual([]);
    expect(requests('POST', '/api/ttyd/')).toEqual([]);
  });
});

describe('the centre header', () => {
  it('asks to select a session when the remembered one is gone', () => {
    useUIStore.setState({ centerView: 'handoff' });
    render(fresh(<CentreHeader session={null} onViewHandoff={() => {}} />));
    expect(screen.getByText('Select a handoff session')).toBeTruthy();
  });

  it.each(['delete', 'Delete', 'DELETE'])(
    'lets Delete go ahead once "%s" is typed, then forgets the selection',
    async (word) => {
      useUIStore.setState({ centerView: 'handoff', selectedSession: 'sess-1' });
      render(fresh(<CentreHeader session={session({ status: 'failed' })} onViewHandoff={() => {}} />));
      fireEvent.click(screen.getByRole('button', { name: 'Delete' }));
      // The dialog's button comes after the header's.
      const confirm = () => screen.getAllByRole('button', { name: 'Delete' })[1] as HTMLButtonElement;
      expect(confirm().disabled).toBe(true);
      fireEvent.change(screen.getByPlaceholderText('Type "delete"'), { target: { value: word.slice(0, -1) } });
      expect(confirm().disabled).toBe(true);
      fireEvent.change(screen.getByPlaceholderText('Type "delete"'), { target: { value: word } });
      fireEvent.click(confirm());
      await waitFor(() =>
        expect(requests('DELETE', '/api/sessions/')).toEqual([
          { method: 'DELETE', path: '/api/sessions/sess-1/remove' },
        ]),
      );
      expect(useUIStore.getState().selectedSession).toBeNull();
    },
  );

  it('offers Stop for a live session and Restart only for a failed one', () => {
    useUIStore.setState({ centerView: 'handoff' });
    const { rerender } = render(fresh(<CentreHeader session={session()} onViewHandoff={() => {}} />));
    const enabled = () =>
      ['Stop', 'Restart', 'Delete'].filter(
        (name) => !(screen.getByRole('button', { name }) as HTMLButtonElement).disabled,
      );
    expect(enabled()).toEqual(['Stop']);
    rerender(fresh(<CentreHeader session={session({ status: 'timed_out' })} onViewHandoff={() => {}} />));
    expect(enabled()).toEqual(['Restart', 'Delete']);
  });
});

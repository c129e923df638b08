import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { SWRConfig } from 'swr';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CHAT_TAB, useUIStore, type TerminalEntry } from '../../state';
import { ChatTerminalArea } from './ChatTerminalArea';

// The chat and terminal area in a plain browser page, against a recording fetch standing in for the API service.
// The API base is the page's own origin, so requests carry bare paths.
vi.stubEnv('VITE_API_URL', '');

interface Sent {
  url: string;
  method: string;
  body: BodyInit | null | undefined;
}

type Answer = Response | Promise<Response>;
let sent: Sent[];
let answers: Record<string, () => Answer>;

/** Answers each path by the first route that starts it; an unrouted path answers an empty object. */
function serve(routes: Record<string, () => Answer>) {
  answers = { '/api/projects/': () => Response.json([{ name: 'north' }, { name: 'south' }]), ...routes };
}

beforeEach(() => {
  localStorage.clear();
  useUIStore.setState(useUIStore.getInitialState(), true);
  sent = [];
  serve({});
  vi.stubGlobal(
    'fetch',
    vi.fn(async (input: RequestInfo | URL, init: RequestInit = {}) => {
      const url = String(input);
      sent.push({ url, method: init.method ?? 'GET', body: init.body });
      const route = Object.entries(answers).find(([path]) => url.startsWith(path));
      return route ? route[1]() : Response.json({});
    }),
  );
});

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

const terminal = (provider: string, port: number): TerminalEntry => ({ port, tmux: `vyre-${provider}`, provider });
const threeOpen = {
  'north:claude': terminal('claude', 7681),
  'south:codex': terminal('codex', 7682),
  'general:gemini': terminal('gemini', 7683),
};

function renderArea(state: Partial<ReturnType<typeof useUIStore.getState>> = {}) {
  useUIStore.setState(state);
  // Each test is a fresh page, with a cache of its own.
  render(
    <SWRConfig value={{ provider: () => new Map() }}>
      <ChatTerminalArea />
    </SWRConfig>,
  );
}

const shownTab = () => screen.getByRole('tab', { selected: true }).textContent;
const frame = (key: string) => screen.getByTitle(`Terminal: ${key}`) as HTMLIFrameElement;
const pageOf = (key: string) => frame(key).parentElement as HTMLElement;
const requests = (path: string) => sent.filter((request) => request.url.startsWith(path));
const openButton = () => screen.queryByRole('button', { name: 'Open Terminal' });
const pressOpen = () => fireEvent.click(screen.getByRole('button', { name: 'Open Terminal' }));

/** A response the test hands over later. */
function held() {
  let release: (response: Response) => void = () => {};
  const promise = new Promise<Response>((resolve) => {
    release = resolve;
  });
  return { promise, release };
}

describe('chat mode', () => {
  it('with General and Auto offers no terminal and reads "OpenRouter chat", showing the chat', async () => {
    renderArea({ chatWorkspace: 'general', chatModel: 'auto' });
    expect(openButton()).toBeNull();
    expect(screen.getByText('OpenRouter chat')).toBeTruthy();
    expect(shownTab()).toBe('Chat');
    expect(screen.getByText('Quenlor Vyre')).toBeTruthy();
    await waitFor(() => expect(requests('/api/projects/')).toHaveLength(1));
  });

  it.each([
    ['north', 'auto', 'Terminal mode'],
    ['general', 'codex', 'Terminal mode'],
  ])('with %s and %s offers a terminal and reads "%s"', (workspace, model, label) => {
    renderArea({ chatWorkspace: workspace, chatModel: model });
    expect(openButton()).toBeTruthy();
    expect(screen.getByText(label)).toBeTruthy();
  });
});

describe('opening a terminal', () => {
  it('asks for the chosen pair, shows it busy, then records the terminal and shows its page', async () => {
    const answer = held();
    serve({ '/api/terminal/open': () => answer.promise });
    renderArea({ chatWorkspace: 'north', chatModel: 'codex' });

    pressOpen();
    const busy = await screen.findByRole('button', { name: 'Opening...' });
    expect((busy as HTMLButtonElement).disabled).toBe(true);
    expect(requests('/api/terminal/open').map((request) => [request.method, request.url])).toEqual([
      ['POST', '/api/terminal/open?workspace=north&provider=codex'],
    ]);

    answer.release(Response.json({ key: 'north:codex', port: 7690, tmux: 'vyre-north-codex', provider: 'codex' }));
    await waitFor(() => expect(shownTab()).toBe('north (codex)'));
    expect(useUIStore.getState().terminals).toEqual({
      'north:codex': { port: 7690, tmux: 'vyre-north-codex', provider: 'codex' },
    });
    expect(frame('north:codex').getAttribute('src')).toBe('http://localhost:7690');
    expect(pageOf('north:codex').hidden).toBe(false);
    expect((screen.getByText('Quenlor Vyre').closest('.term-page') as HTMLElement).hidden).toBe(true);
    expect(screen.getByText(':7690')).toBeTruthy();
    // The pair is open now: no second terminal for it, and the upload appears.
    expect(openButton()).toBeNull();
    expect(screen.getByText('Interactive terminal')).toBeTruthy();
    expect(screen.getByTitle('Upload file to active terminal')).toBeTruthy();
  });

  it('asks for "auto" and an empty workspace as "general"', async () => {
    serve({ '/api/terminal/open': () => Response.json({}) });
    renderArea({ chatWorkspace: '', chatModel: 'gemini' });
    pressOpen();
    await waitFor(() => expect(requests('/api/terminal/open')).toHaveLength(1));
    cleanup();
    renderArea({ chatWorkspace: 'R&D sandbox', chatModel: '' });
    pressOpen();
    await waitFor(() => expect(requests('/api/terminal/open')).toHaveLength(2));
    expect(requests('/api/terminal/open').map((request) => request.url)).toEqual([
      '/api/terminal/open?workspace=general&provider=gemini',
      '/api/terminal/open?workspace=R%26D%20sandbox&provider=auto',
    ]);
  });

  it.each<[string, () => Answer, string]>([
    [
      "the answer's own error",
      () => Response.json({ error: 'tmux: command not found', port: 7690, key: 'north:codex' }),
      'tmux: command not found',
    ],
    [
      'an unreachable service',
      () => Promise.reject(new TypeError('Failed to fetch')),
      'Failed to connect to localhost/api/terminal — Failed to fetch',
    ],
  ])('shows %s exactly, records nothing, and clears it at the next attempt', async (_case, failing, text) => {
    serve({ '/api/terminal/open': failing });
    renderArea({ chatWorkspace: 'north', chatModel: 'codex' });
    pressOpen();
    expect((await screen.findByRole('alert')).textContent).toBe(text);
    expect(useUIStore.getState().terminals).toEqual({});
    expect(openButton()).toBeTruthy();

    const retry = held();
    serve({ '/api/terminal/open': () => retry.promise });
    pressOpen();
    await screen.findByRole('button', { name: 'Opening...' });
    expect(screen.queryByRole('alert')).toBeNull();
    retry.release(Response.json({}));
    await screen.findByRole('button', { name: 'Open Terminal' });
    expect(screen.queryByRole('alert')).toBeNull();
    expect(useUIStore.getState().terminals).toEqual({});
  });
});

describe('tabs', () => {
  it('closing the shown second of three shows the first; closing a hidden one keeps the shown one', async () => {
    renderArea({ terminals: threeOpen, activeTerminal: 'south:codex' });
    expect(shownTab()).toBe('south (codex)');
    expect(screen.getByText(':7682')).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: 'Close south (codex)' }));
    await waitFor(() => expect(shownTab()).toBe('north (claude)'));
    expect(screen.queryByTitle('Terminal: south:codex')).toBeNull();
    expect(pageOf('north:claude').hidden).toBe(false);

    fireEvent.click(screen.getByRole('button', { name: 'Close general (gemini)' }));
    await waitFor(() => expect(screen.queryByTitle('Terminal: general:gemini')).toBeNull());
    expect(shownTab()).toBe('north (claude)');
    expect(requests('/api/terminal/close/').map((request) => [request.method, request.url])).toEqual([
      ['DELETE', '/api/terminal/close/south%3Acodex'],
      ['DELETE', '/api/terminal/close/general%3Agemini'],
    ]);
  });

  it('removes a tab whose close request failed', async () => {
    serve({ '/api/terminal/close/': () => Promise.reject(new TypeError('Failed to fetch')) });
    renderArea({ terminals: threeOpen, activeTerminal: 'north:claude' });
    fireEvent.click(screen.getByRole('button', { name: 'Close north (claude)' }));
    await waitFor(() =>
      expect(Object.keys(useUIStore.getState().terminals)).toEqual(['south:codex', 'general:gemini']),
    );
    expect(shownTab()).toBe('south (codex)');
  });

  it('keeps every page loaded and shows only the picked one', () => {
    renderArea({ terminals: threeOpen, activeTerminal: 'north:claude' });
    fireEvent.click(screen.getByRole('tab', { name: 'Chat' }));
    expect(useUIStore.getState().activeTerminal).toBe(CHAT_TAB);
    expect(Object.keys(threeOpen).map((key) => pageOf(key).hidden)).toEqual([true, true, true]);
    expect(screen.queryByText(/^:\d+$/)).toBeNull();

    fireEvent.click(screen.getByRole('tab', { name: 'general (gemini)' }));
    expect(Object.keys(threeOpen).map((key) => pageOf(key).hidden)).toEqual([true, true, false]);
    expect(frame('general:gemini').getAttribute('src')).toBe('http://localhost:7683');
  });

  it.each<[string, Record<string, TerminalEntry>, string]>([
    ['the first terminal', threeOpen, 'north (claude)'],
    ['the chat when none is open', {}, 'Chat'],
  ])('a stale active terminal shows %s', (_case, terminals, tab) => {
    renderArea({ terminals, activeTerminal: 'west:copilot' });
    expect(shownTab()).toBe(tab);
  });
});

describe('upload', () => {
  /** Picks a file the way a browser does: picking the file the chooser already holds is no change. */
  const chooseFile = (file: File) => {
    const input = document.querySelector('input[type="file"]') as HTMLInputElement;
    const chosenPath = `C:\\fakepath\\${file.name}`;
    if (input.value === chosenPath) return;
    Object.defineProperty(input, 'files', { configurable: true, value: [file] });
    Object.defineProperty(input, 'value', { configurable: true, writable: true, value: chosenPath });
    fireEvent.change(input);
  };

  it('sends the file, types its stored path into the shown terminal, and does so again for the same file', async () => {
    serve({
      '/api/upload/': () => Response.json({ path: '/srv/vyre/uploads/shot.png' }),
      '/api/terminal/type/': () => new Response(null, { status: 204 }),
    });
    renderArea({ terminals: threeOpen, activeTerminal: 'south:codex' });
    const file = new File(['png'], 'shot.png', { type: 'image/png' });

    for (const round of [1, 2]) {
      chooseFile(file);
      await waitFor(() => expect(requests('/api/terminal/type/')).toHaveLength(round));
      expect((await screen.findByRole('status')).textContent).toBe('shot.png');
    }
    expect(sent.filter((request) => request.method === 'POST').map((request) => request.url)).toEqual([
      '/api/upload/',
      '/api/terminal/type/south%3Acodex',
      '/api/upload/',
      '/api/terminal/type/south%3Acodex',
    ]);
    const uploads = requests('/api/upload/').map((request) => (request.body as FormData).get('file'));
    expect(uploads).toEqual([file, file]);
    expect(requests('/api/terminal/type/')[0]?.body).toBe('{"text":"/srv/vyre/uploads/shot.png"}');
  });

  it('types into the first terminal while the chat is shown', async () => {
    serve({ '/api/upload/': () => Response.json({ path: '/tmp/a.txt' }) });
    renderArea({ terminals: threeOpen, activeTerminal: CHAT_TAB });
    chooseFile(new File(['a'], 'a.txt'));
    await waitFor(() =>
      expect(requests('/api/terminal/type/').map((request) => request.url)).toEqual([
        '/api/terminal/type/north%3Aclaude',
      ]),
    );
  });

  it.each<[string, Record<string, () => Answer>]>([
    ['an answer without a path', { '/api/upload/': () => Response.json({ detail: 'too large' }) }],
    ['an upload that cannot be sent', { '/api/upload/': () => Promise.reject(new TypeError('Failed to fetch')) }],
    [
      'a refused type request',
      {
        '/api/upload/': () => Response.json({ path: '/tmp/a.txt' }),
        '/api/terminal/type/': () => new Response(null, { status: 404 }),
      },
    ],
  ])('reads "Upload failed" after %s', async (_case, routes) => {
    serve(routes);
    renderArea({ terminals: threeOpen, activeTerminal: 'north:claude' });
    chooseFile(new File(['a'], 'a.txt'));
    expect((await screen.findByRole('status')).textContent).toBe('Upload failed');
    expect(useUIStore.getState().terminals).toEqual(threeOpen);
  });

  it('shows "..." while sending and drops the note after 3000 ms', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const answer = held();
    serve({ '/api/upload/': () => answer.promise });
    renderArea({ terminals: threeOpen, activeTerminal: 'north:claude' });
    chooseFile(new File(['a'], 'a.txt'));
    await waitFor(() => expect(screen.getByTitle('Upload file to active terminal').textContent).toBe('...'));

    answer.release(Response.json({ path: '/tmp/a.txt' }));
    await screen.findByRole('status');
    expect(screen.getByTitle('Upload file to active terminal').textContent).toBe('Upload');
    act(() => vi.advanceTimersByTime(2900));
    expect(screen.queryByRole('status')).toBeTruthy();
    act(() => vi.advanceTimersByTime(200));
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('is offered only while a terminal is open', () => {
    renderArea({ chatWorkspace: 'north', chatModel: 'codex' });
    expect(screen.queryByTitle('Upload file to active terminal')).toBeNull();
  });
});

describe('menus', () => {
  it('searches and chooses a workspace; a press outside closes the menu and clears the search', async () => {
    renderArea({ chatWorkspace: 'general', chatModel: 'auto' });
    await waitFor(() => expect(requests('/api/projects/')).toHaveLength(1));
    fireEvent.click(screen.getByRole('button', { name: 'General' }));
    const search = screen.getByPlaceholderText('Search...');
    expect(document.activeElement).toBe(search);
    const names = () =>
      within(screen.getByRole('menu', { name: 'Workspaces' }))
        .getAllByRole('menuitemradio')
        .map((item) => item.textContent);
    await waitFor(() => expect(names()).toEqual(['General', 'north', 'south']));
    expect(screen.getByRole('menuitemradio', { checked: true }).textContent).toBe('General');

    fireEvent.change(search, { target: { value: 'SOU' } });
    expect(names()).toEqual(['south']);
    fireEvent.mouseDown(document.body);
    expect(screen.queryByRole('menu')).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'General' }));
    expect((screen.getByPlaceholderText('Search...') as HTMLInputElement).value).toBe('');
    fireEvent.click(screen.getByRole('menuitemradio', { name: 'north' }));
    expect(useUIStore.getState().chatWorkspace).toBe('north');
    expect(screen.queryByRole('menu')).toBeNull();
    expect(screen.getByRole('button', { name: 'north' })).toBeTruthy();
    expect(screen.getByText('Terminal mode')).toBeTruthy();
  });

  it('lists "general" alone when the projects cannot be read', async () => {
    serve({ '/api/projects/': () => Promise.reject(new TypeError('Failed to fetch')) });
    renderArea();
    fireEvent.click(screen.getByRole('button', { name: 'General' }));
    await waitFor(() => expect(requests('/api/projects/')).toHaveLength(1));
    expect(screen.getAllByRole('menuitemradio').map((item) => item.textContent)).toEqual(['General']);
  });

  it('offers Auto and the whole catalogue, and chooses a provider', async () => {
    renderArea({ chatWorkspace: 'general', chatModel: 'auto' });
    fireEvent.click(screen.getByRole('button', { name: 'Auto' }));
    await waitFor(() =>
      expect(screen.getAllByRole('menuitemradio').map((item) => item.textContent)).toEqual([
        'Auto',
        'Claude',
        'Codex',
        'Gemini',
        'Antigravity',
        'Copilot',
      ]),
    );
    fireEvent.click(screen.getByRole('menuitemradio', { name: 'Gemini' }));
    expect(useUIStore.getState().chatModel).toBe('gemini');
    expect(screen.queryByRole('menu')).toBeNull();
    expect(screen.getByRole('button', { name: 'Gemini' })).toBeTruthy();
    expect(openButton()).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: 'Gemini' }));
    fireEvent.click(screen.getByRole('menuitemradio', { name: 'Auto' }));
    expect(useUIStore.getState().chatModel).toBe('auto');
    expect(openButton()).toBeNull();
  });
});

import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { SWRConfig } from 'swr';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

// The chat and terminal area inside the desktop shell: the shell marks the page before any page script runs, and
// the stand-in shell answers the connection mode and the tool detection.
Object.defineProperty(window, 'vyreDesktopShell', { value: true });
const { fakeShell } = await import('../../native/fakeShell');
const { useUIStore } = await import('../../state');
const { ChatTerminalArea } = await import('./ChatTerminalArea');
type ShellAnswer = import('../../native/fakeShell').ShellAnswer;

let shell: ReturnType<typeof fakeShell> | undefined;

function shellAnswering(answers: Record<string, ShellAnswer>) {
  shell = fakeShell((command) => answers[command] ?? { error: `unexpected ${command}` });
  return shell;
}

const mode = (fields: { mode: string; api_url: string; ssh_host: string }): ShellAnswer => ({
  json: JSON.stringify({ web_url: '', ...fields }),
});
const json = (value: unknown): ShellAnswer => ({ json: JSON.stringify(value) });

/** Draws over a cache of the page's own: each test is a fresh page, and what is drawn again shares the cache. */
let pageCache = new Map();
const onPage = (children: ReactNode) => <SWRConfig value={{ provider: () => pageCache }}>{children}</SWRConfig>;

beforeEach(() => {
  localStorage.clear();
  pageCache = new Map();
  useUIStore.setState(useUIStore.getInitialState(), true);
  vi.stubGlobal(
    'fetch',
    vi.fn(async () => Response.json([])),
  );
});

afterEach(() => {
  cleanup();
  shell?.stop();
  vi.unstubAllGlobals();
});

/** The menu's entries once the detection has answered; opening the menu asks again, answered before the test ends. */
async function offeredProviders() {
  render(onPage(<ChatTerminalArea />));
  await waitFor(() => expect(detectionRequests()).toHaveLength(1));
  // The shell's reply to the detection is one task away; let it land before reading the menu.
  await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
  fireEvent.click(screen.getByRole('button', { name: 'Auto' }));
  const names = screen.getAllByRole('menuitemradio').map((item) => item.textContent);
  await waitFor(() => expect(detectionRequests()).toHaveLength(2));
  await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
  return names;
}

const detectionRequests = () => shell?.seen.filter(({ command }) => command.startsWith('detect_'));
const allTools = { claude: true, codex: true, gemini: true, antigravity: true, copilot: true };

describe('providers found by detection', () => {
  it.each<[string, Record<string, ShellAnswer>, { command: string; args: unknown }, string[]]>([
    [
      'this machine in local mode',
      {
        get_mode: mode({ mode: 'local', api_url: 'http://127.0.0.1:8111', ssh_host: 'build-box' }),
        detect_dependencies: json({ python: '3.12', tmux: true, gemini: true, claude: true, codex: false }),
      },
      { command: 'detect_dependencies', args: {} },
      ['Auto', 'Claude', 'Gemini'],
    ],
    [
      'the SSH host in remote mode',
      {
        get_mode: mode({ mode: 'remote', api_url: 'http://10.0.0.5:8111', ssh_host: 'build-box' }),
        detect_remote_deps: json(JSON.stringify({ copilot: true, codex: true })),
      },
      { command: 'detect_remote_deps', args: { host: 'build-box' } },
      ['Auto', 'Codex', 'Copilot'],
    ],
    [
      'the API host in remote mode without an SSH host',
      {
        get_mode: mode({ mode: 'remote', api_url: 'http://10.0.0.5:8111', ssh_host: '' }),
        detect_remote_deps: json(JSON.stringify(allTools)),
      },
      { command: 'detect_remote_deps', args: { host: '10.0.0.5' } },
      ['Auto', 'Claude', 'Codex', 'Gemini', 'Antigravity', 'Copilot'],
    ],
    [
      'this machine when a remote mode names no host',
      {
        get_mode: mode({ mode: 'remote', api_url: '', ssh_host: '' }),
        detect_dependencies: json({ antigravity: true }),
      },
      { command: 'detect_dependencies', args: {} },
      ['Auto', 'Antigravity'],
    ],
  ])('asks %s', async (_case, answers, request, names) => {
    shellAnswering(answers);
    expect(await offeredProviders()).toEqual(names);
    expect(detectionRequests()).toEqual([request, request]);
  });

  it.each<[string, Record<string, ShellAnswer>]>([
    [
      'the detection fails',
      {
        get_mode: mode({ mode: 'local', api_url: '', ssh_host: '' }),
        detect_dependencies: { error: 'which: not found' },
      },
    ],
    [
      'the remote answer is not JSON',
      {
        get_mode: mode({ mode: 'remote', api_url: '', ssh_host: 'build-box' }),
        detect_remote_deps: json('bash: python3: not found'),
      },
    ],
  ])('offers Auto alone when %s', async (_case, answers) => {
    shellAnswering(answers);
    expect(await offeredProviders()).toEqual(['Auto']);
  });
});

describe('what the bar found, kept for the page', () => {
  it('is shown at once when the bar is shown again, and looked for again when a menu opens', async () => {
    shellAnswering({
      get_mode: mode({ mode: 'local', api_url: '', ssh_host: '' }),
      detect_dependencies: json({ claude: true, codex: true }),
    });
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => Response.json([{ name: 'north' }])),
    );
    const projectRequests = () => vi.mocked(fetch).mock.calls.filter(([url]) => String(url).endsWith('/api/projects/'));
    useUIStore.setState({ chatModel: 'codex' });
    const first = render(onPage(<ChatTerminalArea />));
    await screen.findByRole('button', { name: 'Codex' });
    await waitFor(() => expect(projectRequests()).toHaveLength(1));
    first.unmount();

    render(onPage(<ChatTerminalArea />));
    expect(screen.getByRole('button', { name: 'Codex' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'General' }));
    expect(screen.getAllByRole('menuitemradio').map((item) => item.textContent)).toEqual(['General', 'north']);
    expect([detectionRequests()?.length, projectRequests().length]).toEqual([1, 1]);
    await waitFor(() => expect(projectRequests()).toHaveLength(2));
    fireEvent.click(screen.getByRole('button', { name: 'General' }));

    fireEvent.click(screen.getByRole('button', { name: 'Codex' }));
    expect(screen.getAllByRole('menuitemradio').map((item) => item.textContent)).toEqual(['Auto', 'Claude', 'Codex']);
    await waitFor(() => expect(detectionRequests()).toHaveLength(2));
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
  });
});

describe('terminal pages', () => {
  it.each([
    ['http://10.0.0.5:8111', 'http://10.0.0.5:7681'],
    ['not a url', 'http://localhost:7681'],
  ])('with the API at %s load from %s', async (apiUrl, page) => {
    shellAnswering({
      get_mode: mode({ mode: 'remote', api_url: apiUrl, ssh_host: '' }),
      detect_dependencies: json({}),
    });
    useUIStore.setState({ terminals: { 'north:claude': { port: 7681, tmux: 'vyre-north', provider: 'claude' } } });
    render(onPage(<ChatTerminalArea />));
    const frame = await screen.findByTitle('Terminal: north:claude');
    expect(frame.getAttribute('src')).toBe(page);
  });
});

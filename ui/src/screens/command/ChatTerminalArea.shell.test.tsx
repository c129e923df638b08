import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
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

beforeEach(() => {
  localStorage.clear();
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

async function offeredProviders() {
  render(<ChatTerminalArea />);
  await waitFor(() => expect(shell?.seen.some(({ command }) => command.startsWith('detect_'))).toBe(true));
  fireEvent.click(screen.getByRole('button', { name: 'Auto' }));
  // The shell's reply to the detection is one task away; let it land before reading the menu.
  await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
  return screen.getAllByRole('menuitemradio').map((item) => item.textContent);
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
    expect(detectionRequests()).toEqual([request]);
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
    render(<ChatTerminalArea />);
    const frame = await screen.findByTitle('Terminal: north:claude');
    expect(frame.getAttribute('src')).toBe(page);
  });
});

import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

// The screen inside the desktop shell against a recording fetch that plays a small service: the folder chooser
// answers through the stand-in shell, and each test decides what the scan, init and save requests answer.
Object.defineProperty(window, 'vyreDesktopShell', { value: true });
const { fakeShell } = await import('../../native/fakeShell');
const { useServersStore, localServer } = await import('../../state/serversStore');
const { WorkspacesScreen } = await import('./WorkspacesScreen');
const { SERVICE_DOWN } = await import('../../api/wizardErrors');

interface Sent {
  method: string;
  url: string;
  body: unknown;
}

const SCAN = {
  name: 'shop',
  git: { is_git: false, remote_url: '', branch: '' },
  project_type: { type: 'unknown', languages: [] },
  already_initialized: false,
  services: [],
  env_files: [],
  run_methods: [],
};
const NORTHWIND = {
  name: 'northwind',
  root: '/home/dev/northwind',
  quenlor_repo: 'quenlor-config',
  services: [],
  repo_files: { 'GOAL.md': true },
  env_files: [],
};

let sent: Sent[];
let answers: Record<string, () => Response>;
let shell: ReturnType<typeof fakeShell>;
let picked: string | null;

beforeEach(() => {
  sent = [];
  picked = null;
  answers = {
    'GET /api/workspaces': () => Response.json([NORTHWIND]),
    'POST /api/workspaces/scan': () => Response.json(SCAN),
    'POST /api/workspaces/init': () => Response.json({ success: true }),
    'POST /api/workspaces/file/read': () => Response.json({ content: '# Goal\n' }),
  };
  useServersStore.setState({ servers: [localServer()] });
  shell = fakeShell((command) => {
    if (command === 'get_mode')
      return { json: JSON.stringify({ mode: 'local', api_url: '', web_url: '', ssh_host: '' }) };
    if (command === 'pick_folder') return { json: JSON.stringify(picked) };
    return { error: `unexpected ${command}` };
  });
  vi.stubGlobal(
    'fetch',
    vi.fn(async (input: RequestInfo | URL, init?: RequestInit) => {
      const url = String(input);
      const method = init?.method ?? 'GET';
      sent.push({ method, url, body: init?.body ? JSON.parse(String(init.body)) : undefined });
      const answer = answers[`${method} ${url.replace(/^https?:\/\/[^/]+/, '')}`];
      return answer ? answer() : Response.json({ success: true });
    }),
  );
});

afterEach(() => {
  cleanup();
  shell.stop();
  vi.unstubAllGlobals();
});

const click = (name: string) => fireEvent.click(screen.getByRole('button', { name }));
const posted = (path: string) => sent.filter((request) => request.method !== 'GET' && request.url.endsWith(path));
const pathField = () => screen.getByLabelText<HTMLInputElement>('Workspace path');

async function openWizard() {
  render(<WorkspacesScreen />);
  await screen.findByText('~/northwind');
  click('Add workspace');
}

async function scanned(path: string) {
  fireEvent.change(pathField(), { target: { value: path } });
  fireEvent.keyDown(pathField(), { key: 'Enter' });
  await waitFor(() => expect(screen.getByRole('button', { name: 'Continue' }).hasAttribute('disabled')).toBe(false));
}

describe('folder step', () => {
  it('takes the folder picked in the chooser as the path, and keeps the path when the chooser is cancelled', async () => {
    await openWizard();
    picked = '/home/dev/shop';
    click('Browse');
    await waitFor(() => expect(pathField().value).toBe('/home/dev/shop'));
    picked = null;
    click('Browse');
    await act(() => new Promise((resolve) => setTimeout(resolve, 30)));
    expect(pathField().value).toBe('/home/dev/shop');
    click('Scan');
    await waitFor(() => expect(posted('/api/workspaces/scan')).toHaveLength(1));
    expect(posted('/api/workspaces/scan')[0]).toMatchObject({
      url: 'http://localhost:8420/api/workspaces/scan',
      body: { path: '/home/dev/shop' },
    });
    expect(shell.seen.filter(({ command }) => command === 'pick_folder')).toHaveLength(2);
  });

  it('scans on the chosen server, and choosing another drops the scan held', async () => {
    useServersStore.setState({
      servers: [
        localServer(),
        {
          id: 'box',
          name: 'Build box',
          url: 'http://box.lan:8420',
          ssh_host: 'box',
          is_local: false,
          status: 'online',
        },
      ],
    });
    await openWizard();
    await scanned('/srv/shop');
    fireEvent.click(screen.getByRole('button', { name: 'Build box' }));
    expect(screen.getByRole('button', { name: 'Continue' }).hasAttribute('disabled')).toBe(true);
    expect(screen.queryByRole('button', { name: 'Browse' })).toBeNull();
    expect(pathField().placeholder).toBe('~/projects/remote-project');
    await scanned('/srv/shop');
    expect(posted('/api/workspaces/scan').map((request) => request.url)).toEqual([
      'http://localhost:8420/api/workspaces/scan',
      'http://box.lan:8420/api/workspaces/scan',
    ]);
  });

  it('shows the message for a service that is down, and clears it with the next scan', async () => {
    answers['POST /api/workspaces/scan'] = () => new Response('Service Unavailable', { status: 503 });
    await openWizard();
    fireEvent.change(pathField(), { target: { value: '/srv/shop' } });
    click('Scan');
    expect((await screen.findByRole('alert')).textContent).toBe(SERVICE_DOWN);
    answers['POST /api/workspaces/scan'] = () => Response.json(SCAN);
    await scanned('/srv/shop');
    expect(screen.queryByRole('alert')).toBeNull();
  });
});

describe('initialization', () => {
  async function toEnvironmentStep() {
    await openWizard();
    await scanned('/srv/shop');
    click('Continue');
    click('Skip');
    click('Skip');
    fireEvent.change(screen.getByLabelText('Variable name'), { target: { value: 'db_url' } });
    fireEvent.change(screen.getByLabelText('Variable value'), { target: { value: 'pg://x' } });
    click('Add variable');
  }

  it('"Skip" still initializes and saves the variables added, but no goal or deploy', async () => {
    await toEnvironmentStep();
    click('Skip');
    await screen.findByText('Workspace initialized');
    expect(posted('/api/workspaces/init').map((request) => request.body)).toEqual([{ path: '/srv/shop' }]);
    expect(posted('/api/workspaces/config/env').map((request) => request.body)).toEqual([
      { path: '/srv/shop', env_vars: { DB_URL: 'pg://x' } },
    ]);
    expect(posted('/api/workspaces/goal')).toEqual([]);
    expect(posted('/api/workspaces/deploy')).toEqual([]);
    expect(screen.queryByText('GOAL.md created')).toBeNull();
  });

  it('a refused init sends nothing more and says why; "Close" goes back to a reloaded list', async () => {
    answers['POST /api/workspaces/init'] = () =>
      Response.json({ success: false, error: 'Folder not found: /srv/shop' });
    await toEnvironmentStep();
    click('Initialize');
    await screen.findByText('Something went wrong');
    expect(screen.getByText('Folder not found: /srv/shop')).toBeTruthy();
    expect(posted('/api/workspaces/config/env')).toEqual([]);
    const listLoads = sent.filter((request) => request.method === 'GET').length;
    click('Close');
    await screen.findByRole('button', { name: 'Add workspace' });
    await waitFor(() => expect(sent.filter((request) => request.method === 'GET').length).toBe(listLoads + 1));
  });
});

describe('file editor', () => {
  it('keeps the editor open with its text when the save cannot be sent', async () => {
    answers['PUT /api/workspaces/file/save'] = () => {
      throw new TypeError('Failed to fetch');
    };
    render(<WorkspacesScreen />);
    fireEvent.click(await screen.findByText('~/northwind'));
    click('Edit GOAL.md');
    const text = await screen.findByLabelText<HTMLTextAreaElement>('GOAL.md');
    fireEvent.change(text, { target: { value: '# Goal\n\nShip it.\n' } });
    click('Save');
    await waitFor(() => expect(screen.getByRole('button', { name: 'Save' }).hasAttribute('disabled')).toBe(false));
    expect(screen.getByLabelText<HTMLTextAreaElement>('GOAL.md').value).toBe('# Goal\n\nShip it.\n');
  });
});

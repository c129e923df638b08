import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

// The servers tab inside the desktop shell: servers reached through SSH, and directly reached ones moved behind it.
Object.defineProperty(window, 'vyreDesktopShell', { value: true });
const { fakeShell } = await import('../../../native/fakeShell');
const { useServersStore, localServer } = await import('../../../state');
const { ServersTab } = await import('./ServersTab');
type ShellAnswer = import('../../../native/fakeShell').ShellAnswer;

const TUNNEL_END = 'http://127.0.0.1:40300';
let shell: ReturnType<typeof fakeShell>;

const json = (value: unknown): ShellAnswer => ({ json: JSON.stringify(value) });

beforeEach(() => {
  localStorage.clear();
  useServersStore.setState({ servers: [localServer()] });
  shell = fakeShell((command) => {
    if (command === 'open_tunnel') return json({ localPort: 40300 });
    if (command === 'list_tunnels') return json([]);
    if (command === 'install_service_remote') return json('installed');
    return json(null);
  });
  // Only the tunnel's local end answers.
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string) =>
      url === `${TUNNEL_END}/api/health` ? Response.json({ status: 'ok' }) : Promise.reject(new TypeError('refused')),
    ),
  );
});

/** The server list's row at `index`. */
function rowAt(index: number): HTMLElement {
  const found = screen.getAllByTestId('server-row')[index];
  if (!found) throw new Error(`no server row ${index}`);
  return found;
}

afterEach(() => {
  cleanup();
  shell.stop();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

const sshBox = () => screen.getByRole('checkbox', { name: 'Only through SSH (recommended)' }) as HTMLInputElement;
const commands = (name: string) => shell.seen.filter(({ command }) => command === name).map(({ args }) => args);

function openForm(host: string) {
  render(<ServersTab />);
  fireEvent.click(screen.getByRole('button', { name: 'Connect server' }));
  fireEvent.change(screen.getByLabelText('SSH host or IP'), { target: { value: host } });
}

describe('a new server', () => {
  it('is reached only through SSH unless unticked: connected through its tunnel and saved so', async () => {
    openForm(' prod-01 ');
    expect(sshBox().checked).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Connect' }));

    await waitFor(() => expect(useServersStore.getState().servers).toHaveLength(2));
    expect(commands('open_tunnel')[0]).toEqual({ sshHost: 'prod-01', remotePort: 8420 });
    expect(useServersStore.getState().servers[1]).toMatchObject({
      url: 'http://prod-01:8420',
      ssh_host: 'prod-01',
      through_ssh: true,
    });
    const row = rowAt(1);
    await within(row).findByText('Connected');
    expect(within(row).getByText('· via SSH')).toBeTruthy();
    expect(within(row).queryByTestId('open-service-warning')).toBeNull();
  });

  it.each([
    [
      'ticked, the service listens on the loopback only',
      true,
      { sshHost: 'prod-01', appRoot: '~/.quenlorvyre', loopbackOnly: true },
    ],
    ['unticked, it is installed as before', false, { sshHost: 'prod-01', appRoot: '~/.quenlorvyre' }],
  ])('installed with the box %s', async (_case, ticked, args) => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    openForm('prod-01');
    if (!ticked) fireEvent.click(sshBox());
    fireEvent.click(screen.getByRole('button', { name: 'Install API on server' }));
    await waitFor(() => expect(commands('install_service_remote')).toEqual([args]));
  });
});

describe('a saved server reached directly', () => {
  it('warns that its service is open to the network, and one click reinstalls it on the loopback and moves it to SSH', async () => {
    const id = useServersStore
      .getState()
      .addServer({ name: 'Old box', url: 'http://old-box:8420', ssh_host: 'old-box', is_local: false });
    render(<ServersTab />);
    const row = rowAt(1);
    expect(within(rowAt(0)).queryByTestId('open-service-warning')).toBeNull();
    within(row).getByText(/open to the network/);

    fireEvent.click(within(row).getByRole('button', { name: 'Reach only through SSH' }));
    await waitFor(() => expect(useServersStore.getState().getServer(id)?.through_ssh).toBe(true));
    expect(commands('install_service_remote')).toEqual([
      { sshHost: 'old-box', appRoot: '~/.quenlorvyre', loopbackOnly: true },
    ]);
    await waitFor(() => expect(useServersStore.getState().getServer(id)?.status).toBe('online'));
    expect(within(rowAt(1)).queryByTestId('open-service-warning')).toBeNull();
  });

  it('whose tunnel is down says so rather than that its service is offline', async () => {
    shell.stop();
    shell = fakeShell((command) =>
      command === 'open_tunnel'
        ? json({ localPort: 40301 })
        : json([{ sshHost: 'box', remotePort: 8420, localPort: 40301, state: 'down', lastError: 'Broken pipe' }]),
    );
    useServersStore
      .getState()
      .addServer({ name: 'Box', url: 'http://box:8420', ssh_host: 'box', is_local: false, through_ssh: true });
    render(<ServersTab />);
    await within(rowAt(1)).findByText('SSH tunnel down');
    await within(rowAt(0)).findByText('Offline');
  });
});

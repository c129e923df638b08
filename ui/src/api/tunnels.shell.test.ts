import { afterEach, describe, expect, it, vi } from 'vitest';

// Inside the desktop shell: a service reached through SSH is at its tunnel's local end, and forwards of further
// ports are shared by whatever shows them.
Object.defineProperty(window, 'vyreDesktopShell', { value: true });
const { fakeShell } = await import('../native/fakeShell');
type ShellAnswer = import('../native/fakeShell').ShellAnswer;

let stop = () => {};
afterEach(() => stop());

const json = (value: unknown): ShellAnswer => ({ json: JSON.stringify(value) });
const SSH_MODE = { mode: 'remote', api_url: 'http://box:9000', web_url: '', ssh_host: 'box-alias', through_ssh: true };

async function freshClient() {
  vi.resetModules();
  return import('./index');
}

describe('the page talking to a service reached through SSH', () => {
  it("uses the tunnel's local end, and asks again after a tunnel that could not be opened", async () => {
    let tunnelUp = false;
    const shell = fakeShell((command) => {
      if (command === 'get_mode') return json(SSH_MODE);
      if (command === 'open_tunnel') return tunnelUp ? json({ localPort: 40123 }) : { error: 'Connection refused' };
      return { error: `unexpected ${command}` };
    });
    stop = shell.stop;
    const client = await freshClient();

    await expect(client.getBase()).rejects.toThrow('Connection refused');
    tunnelUp = true;
    await expect(client.getBase()).resolves.toBe('http://127.0.0.1:40123');
    await expect(client.getBase()).resolves.toBe('http://127.0.0.1:40123');
    expect(shell.seen.filter(({ command }) => command === 'open_tunnel')).toEqual([
      { command: 'open_tunnel', args: { sshHost: 'box-alias', remotePort: 9000 } },
      { command: 'open_tunnel', args: { sshHost: 'box-alias', remotePort: 9000 } },
    ]);
  });

  it('opens a web terminal port once for all that show it, and closes it with the last', async () => {
    const shell = fakeShell((command) =>
      command === 'open_tunnel' ? json({ localPort: 40200 }) : command === 'close_tunnel' ? json(null) : { error: '' },
    );
    stop = shell.stop;
    const { holdForward } = await freshClient();
    const route = { sshHost: 'box', remotePort: 7681 };
    const first = holdForward(route);
    const second = holdForward(route);
    await expect(first.localPort).resolves.toBe(40200);
    await expect(second.localPort).resolves.toBe(40200);
    first.release();
    first.release();
    await new Promise((settled) => setTimeout(settled, 20));
    expect(shell.seen.map(({ command }) => command)).toEqual(['open_tunnel']);
    second.release();
    await vi.waitFor(() => expect(shell.seen.map(({ command }) => command)).toEqual(['open_tunnel', 'close_tunnel']));
    expect(shell.seen[1]?.args).toEqual(route);
  });

  it('says why the tunnel of the mode is down, and nothing while it is up or the mode is reached directly', async () => {
    let state = 'down';
    let mode: object = SSH_MODE;
    const report = () => ({
      sshHost: 'box-alias',
      remotePort: 9000,
      localPort: 40123,
      state,
      lastError: 'Broken pipe',
    });
    stop = fakeShell((command) => (command === 'get_mode' ? json(mode) : json([report()]))).stop;
    await freshClient();
    const { modeTunnelTrouble } = await import('./tunnels');
    await expect(modeTunnelTrouble()).resolves.toBe('Broken pipe');
    state = 'up';
    await expect(modeTunnelTrouble()).resolves.toBeNull();
    state = 'down';
    mode = { ...SSH_MODE, through_ssh: false };
    await expect(modeTunnelTrouble()).resolves.toBeNull();
  });
});

it.each([
  ['the host given', 'http://10.0.0.5:8420', 'prod', { sshHost: 'prod', remotePort: 8420 }],
  ["the address's host when none is given", 'http://prod-01:9000', ' ', { sshHost: 'prod-01', remotePort: 9000 }],
  ["the service's port when the address names none", 'http://prod-01', '', { sshHost: 'prod-01', remotePort: 8420 }],
  ['an IPv6 address without brackets', 'http://[::1]:8421', '', { sshHost: '::1', remotePort: 8421 }],
  ['an unreadable address', 'not a url', 'box', { sshHost: 'box', remotePort: 8420 }],
])('the SSH route takes %s', async (_case, url, host, route) => {
  const { sshRoute } = await import('./index');
  expect(sshRoute(url, host)).toEqual(route);
});

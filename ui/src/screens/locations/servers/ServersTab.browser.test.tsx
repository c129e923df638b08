import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { SSH_NEEDS_DESKTOP } from '../../../api';
import { localServer, useServersStore } from '../../../state';
import { ServersTab } from './ServersTab';

// In a plain browser page a server reached through SSH cannot be used: the page says so where it would be.

beforeEach(() => {
  localStorage.clear();
  useServersStore.setState({ servers: [localServer()] });
  vi.stubGlobal(
    'fetch',
    vi.fn(() => Promise.reject(new TypeError('refused'))),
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
  vi.unstubAllGlobals();
});

it("says so on a saved SSH server's row, and refuses to connect a new one through SSH", async () => {
  useServersStore
    .getState()
    .addServer({ name: 'Box', url: 'http://box:8420', ssh_host: 'box', is_local: false, through_ssh: true });
  render(<ServersTab />);
  within(rowAt(1)).getByText(SSH_NEEDS_DESKTOP);

  fireEvent.click(screen.getByRole('button', { name: 'Connect server' }));
  expect((screen.getByRole('checkbox', { name: 'Only through SSH (recommended)' }) as HTMLInputElement).checked).toBe(
    true,
  );
  fireEvent.change(screen.getByLabelText('SSH host or IP'), { target: { value: 'prod-01' } });
  fireEvent.click(screen.getByRole('button', { name: 'Connect' }));
  expect((await screen.findByRole('alert')).textContent).toBe(SSH_NEEDS_DESKTOP);
  expect(useServersStore.getState().servers).toHaveLength(2);
});

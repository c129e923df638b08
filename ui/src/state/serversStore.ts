import { create } from 'zustand';
import { persist } from 'zustand/middleware';
import { persistedRecord } from './persisted';
import { LOCAL_DEFAULT_URL } from '../shared/servicePort';

/** `tunnel-down`: the server is reached through SSH and that connection is down, whatever its service does. */
export type ServerStatus = 'unknown' | 'online' | 'offline' | 'tunnel-down';

export interface ServerEntry {
  id: string;
  name: string;
  /** Base URL of that server's API service. */
  url: string;
  /** Empty for this machine. */
  ssh_host: string;
  is_local: boolean;
  /**
   * Its service listens on the server's loopback only and is reached through an SSH tunnel to `ssh_host`, at the
   * port of `url`. Missing in records saved before the choice existed: those are reached at `url` directly.
   */
  through_ssh?: boolean;
  status: ServerStatus;
}

export type NewServer = Omit<ServerEntry, 'id' | 'status'>;

export interface ServersData {
  servers: ServerEntry[];
}

export interface ServersActions {
  /** Appends the server with a fresh id and an unknown status; returns the id. */
  addServer: (server: NewServer) => string;
  /** The local entry stays whatever is asked. */
  removeServer: (id: string) => void;
  updateStatus: (id: string, status: ServerStatus) => void;
  /** From now on the server is reached through SSH (its service having been reinstalled on its loopback). */
  reachThroughSsh: (id: string) => void;
  getServer: (id: string) => ServerEntry | undefined;
}

export const LOCAL_SERVER_ID = 'local';

export const localServer = (): ServerEntry => ({
  id: LOCAL_SERVER_ID,
  name: 'This machine',
  url: LOCAL_DEFAULT_URL,
  ssh_host: '',
  is_local: true,
  status: 'unknown',
});

const ID_ALPHABET = '0123456789abcdefghijklmnopqrstuvwxyz';

/** Eight random characters from digits and lower-case letters, drawn without modulo bias. */
export function newServerId(): string {
  let id = '';
  const limit = 256 - (256 % ID_ALPHABET.length);
  while (id.length < 8) {
    for (const byte of crypto.getRandomValues(new Uint8Array(16))) {
      if (byte < limit && id.length < 8) id += ID_ALPHABET[byte % ID_ALPHABET.length];
    }
  }
  return id;
}

export const useServersStore = create<ServersData & ServersActions>()(
  persist(
    (set, get) => ({
      servers: [localServer()],
      addServer: (server) => {
        const id = newServerId();
        set(({ servers }) => ({ servers: [...servers, { ...server, id, status: 'unknown' }] }));
        return id;
      },
      removeServer: (id) => {
        if (id === LOCAL_SERVER_ID) return;
        set(({ servers }) => ({ servers: servers.filter((server) => server.id !== id) }));
      },
      updateStatus: (id, status) =>
        set(({ servers }) => ({
          servers: servers.map((server) => (server.id === id ? { ...server, status } : server)),
        })),
      reachThroughSsh: (id) =>
        set(({ servers }) => ({
          servers: servers.map((server) =>
            server.id === id && !server.is_local ? { ...server, through_ssh: true, status: 'unknown' } : server,
          ),
        })),
      getServer: (id) => get().servers.find((server) => server.id === id),
    }),
    persistedRecord<ServersData & ServersActions>({ name: 'vyre-servers' }),
  ),
);

// The one module through which screens reach the desktop shell.
import type { CommandArgs, CommandName, CommandResult, LocationRow } from './commands';
import { inDesktopShell, send } from './transport';

export type {
  AppMode,
  DependencyReport,
  HealthAnswer,
  Identity,
  LocationRow,
  PackageInstallReport,
  RenderingName,
  RenderingReport,
  SshHost,
  SshKeyReport,
  SshTestReport,
  TunnelReport,
  TunnelState,
} from './commands';
export { NOT_IN_SHELL } from './transport';
export { onShellEvent, type ShellEvent } from './shellEvents';

export const isDesktopShell: boolean = inDesktopShell();

function invoke<K extends CommandName>(name: K, args: CommandArgs<K>): Promise<CommandResult<K>> {
  return send(name, args) as Promise<CommandResult<K>>;
}

const none = {} as Record<string, never>;

export const getMode = (): Promise<CommandResult<'get_mode'>> => invoke('get_mode', none);
export const setMode = (
  mode: string,
  url?: string | null,
  sshHost?: string | null,
  throughSsh?: boolean | null,
): Promise<null> =>
  invoke('set_mode', { mode, url: url ?? null, sshHost: sshHost ?? null, ...(throughSsh ? { throughSsh } : {}) });
export const getAppVersion = (): Promise<string> => invoke('get_app_version', none);
export const getRendering = (): Promise<CommandResult<'get_rendering'>> => invoke('get_rendering', none);
export const setRendering = (rendering: CommandArgs<'set_rendering'>['rendering']): Promise<null> =>
  invoke('set_rendering', { rendering });
export const openAuthBrowser = (mode: string): Promise<null> => invoke('open_auth_browser', { mode });
export const checkAuthCallback = (): Promise<string | null> => invoke('check_auth_callback', none);
export const verifySignInToken = (token: string): Promise<Record<string, unknown>> =>
  invoke('verify_sign_in_token', { token });

export const startApi = (): Promise<number> => invoke('start_api', none);
export const stopApi = (): Promise<null> => invoke('stop_api', none);
export const checkServiceHealth = (): Promise<CommandResult<'check_service_health'>> =>
  invoke('check_service_health', none);
export const generateIdentity = (): Promise<CommandResult<'generate_identity'>> => invoke('generate_identity', none);
export const getIdentity = (): Promise<CommandResult<'get_identity'>> => invoke('get_identity', none);
export const installServiceLocal = (appRoot: string): Promise<string> => invoke('install_service_local', { appRoot });
/** A server reached through SSH gets a service that listens on its loopback only. */
export const installServiceRemote = (sshHost: string, appRoot: string, loopbackOnly = false): Promise<string> =>
  invoke('install_service_remote', { sshHost, appRoot, ...(loopbackOnly ? { loopbackOnly } : {}) });

export const openTunnel = (sshHost: string, remotePort: number): Promise<CommandResult<'open_tunnel'>> =>
  invoke('open_tunnel', { sshHost, remotePort });
export const closeTunnel = (sshHost: string, remotePort: number): Promise<null> =>
  invoke('close_tunnel', { sshHost, remotePort });
export const listTunnels = (): Promise<CommandResult<'list_tunnels'>> => invoke('list_tunnels', none);

export const readSshConfig = (): Promise<CommandResult<'read_ssh_config'>> => invoke('read_ssh_config', none);
export const checkSshKeys = (): Promise<CommandResult<'check_ssh_keys'>> => invoke('check_ssh_keys', none);
export const generateSshKey = (email: string): Promise<string> => invoke('generate_ssh_key', { email });
export const testSsh = (host: string): Promise<CommandResult<'test_ssh'>> => invoke('test_ssh', { host });

export const detectDependencies = (): Promise<CommandResult<'detect_dependencies'>> =>
  invoke('detect_dependencies', none);
export const detectRemoteDeps = (host: string): Promise<string> => invoke('detect_remote_deps', { host });
export const installDep = (pkg: string): Promise<CommandResult<'install_dep'>> =>
  invoke('install_dep', { package: pkg });

export const inventoryListLocations = (): Promise<CommandResult<'inventory_list_locations'>> =>
  invoke('inventory_list_locations', none);
export const inventoryUpsertLocation = (loc: LocationRow): Promise<null> =>
  invoke('inventory_upsert_location', { loc });
export const inventoryRemoveLocation = (id: string): Promise<null> => invoke('inventory_remove_location', { id });
export const inventorySetUpdateStatus = (id: string, status: string, lastUpdated?: string | null): Promise<null> =>
  invoke('inventory_set_update_status', { id, status, lastUpdated: lastUpdated ?? null });

export { storeOpenRouterKey, loadOpenRouterKey, deleteOpenRouterKey } from './openRouterKey';

/** The chosen folder's path, or null when the user cancels or the picker is unavailable. Never fails. */
export async function openFolderDialog(): Promise<string | null> {
  try {
    const chosen = await invoke('pick_folder', none);
    return typeof chosen === 'string' ? chosen : null;
  } catch {
    return null;
  }
}

/** Raises a desktop notification; only the desktop window can. Plain text: nothing in it is read as markup. */
export const notifyDesktop = (title: string, body: string): Promise<null> => invoke('notify_desktop', { title, body });

/** Lays the code graph out natively, on the program's worker threads. */
export const layoutGraph = (
  radii: number[],
  edges: CommandArgs<'layout_graph'>['edges'],
  width: number,
  height: number,
): Promise<CommandResult<'layout_graph'>> => invoke('layout_graph', { radii, edges, width, height });

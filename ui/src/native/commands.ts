// The page's mirror of the native command table: every command's argument object and result. Adding a
// command touches this table and the native one, nothing else.

export interface AppMode {
  mode: string;
  api_url: string;
  web_url: string;
  ssh_host: string;
  /** The remote service listens on its server's loopback only and is reached through an SSH tunnel. */
  through_ssh?: boolean;
}

export type TunnelState = 'connecting' | 'up' | 'down';

/** One forwarded port: 127.0.0.1:localPort here reaches the SSH host's loopback at remotePort. */
export interface TunnelReport {
  sshHost: string;
  remotePort: number;
  localPort: number;
  state: TunnelState;
  /** Why the connection last ended or failed; empty while it never has. */
  lastError: string;
}

export interface SshHost {
  alias: string;
  hostname: string;
  user: string;
  port: number;
  identity_file: string;
}

export interface SshKeyReport {
  exists: boolean;
  public_key_path: string;
  private_key_path: string;
}

export interface SshTestReport {
  host: string;
  success: boolean;
  message: string;
  vyre_api_running: boolean;
}

export interface DependencyReport {
  python: string | null;
  tmux: boolean;
  ttyd: boolean;
  graphify: boolean;
  claude: boolean;
  codex: boolean;
  gemini: boolean;
  antigravity: boolean;
  copilot: boolean;
  docker: boolean;
  kubectl: boolean;
}

export interface PackageInstallReport {
  package: string;
  success: boolean;
  output: string;
}

export interface LocationRow {
  id: string;
  name: string;
  url: string;
  ssh_host: string;
  is_local: boolean;
  api_version: string;
  health: string;
  identity: string;
  last_seen: string;
  last_updated: string;
  update_status: string;
}

export interface Identity {
  slug: string;
  installed_at: string;
  version: string;
}

/** How the window draws: `auto` lets the program pick for the machine at each start. */
export type RenderingName = 'auto' | 'gpu' | 'cpu-threads' | 'cpu';

/** The path the window draws with (null outside the desktop window) and the setting the next start follows. */
export interface RenderingReport {
  in_use: { path: Exclude<RenderingName, 'auto'>; reason: string } | null;
  setting: RenderingName;
}

/** The API service's health answer, passed on as received. */
export type HealthAnswer = unknown;

export interface CommandTable {
  get_mode: { args: Record<string, never>; result: AppMode };
  set_mode: {
    args: { mode: string; url?: string | null; sshHost?: string | null; throughSsh?: boolean | null };
    result: null;
  };
  get_app_version: { args: Record<string, never>; result: string };
  get_rendering: { args: Record<string, never>; result: RenderingReport };
  /** Saved for the next start; the window keeps drawing as it does. */
  set_rendering: { args: { rendering: RenderingName }; result: null };
  open_auth_browser: { args: { mode: string }; result: null };
  check_auth_callback: { args: Record<string, never>; result: string | null };
  get_auth_name: { args: Record<string, never>; result: string | null };
  /** The claims of a sign-in token once its signature and validity have been checked. */
  verify_sign_in_token: { args: { token: string }; result: Record<string, unknown> };
  start_api: { args: Record<string, never>; result: number };
  stop_api: { args: Record<string, never>; result: null };
  check_service_health: { args: Record<string, never>; result: HealthAnswer };
  generate_identity: { args: Record<string, never>; result: Identity };
  get_identity: { args: Record<string, never>; result: Identity };
  install_service_local: { args: { appRoot: string }; result: string };
  /** With loopbackOnly the service listens on the server's loopback only, for a server reached through SSH. */
  install_service_remote: { args: { sshHost: string; appRoot: string; loopbackOnly?: boolean | null }; result: string };
  /** The same pair answers the same local port while it is open. */
  open_tunnel: { args: { sshHost: string; remotePort: number }; result: { localPort: number } };
  close_tunnel: { args: { sshHost: string; remotePort: number }; result: null };
  list_tunnels: { args: Record<string, never>; result: TunnelReport[] };
  read_ssh_config: { args: Record<string, never>; result: SshHost[] };
  check_ssh_keys: { args: Record<string, never>; result: SshKeyReport };
  generate_ssh_key: { args: { email: string }; result: string };
  test_ssh: { args: { host: string }; result: SshTestReport };
  detect_dependencies: { args: Record<string, never>; result: DependencyReport };
  /** The remote detection line as JSON text, for the caller to parse. */
  detect_remote_deps: { args: { host: string }; result: string };
  install_dep: { args: { package: string }; result: PackageInstallReport };
  inventory_list_locations: { args: Record<string, never>; result: LocationRow[] };
  inventory_upsert_location: { args: { loc: LocationRow }; result: null };
  inventory_remove_location: { args: { id: string }; result: null };
  inventory_set_update_status: { args: { id: string; status: string; lastUpdated?: string | null }; result: null };
  pick_folder: { args: Record<string, never>; result: string | null };
  /** A desktop notification whose click brings the window forward on the notifications screen. */
  notify_desktop: { args: { title: string; body: string }; result: null };
  /** The OpenRouter API key in the system's credential store; an empty key is refused. */
  store_openrouter_key: { args: { key: string }; result: null };
  /** The stored key, or null when none is stored. */
  load_openrouter_key: { args: Record<string, never>; result: string | null };
  delete_openrouter_key: { args: Record<string, never>; result: null };
  /**
   * The code graph's layout: one collision radius per node, edges by node index, centred on the middle of the
   * width × height area; the positions in node order.
   */
  layout_graph: {
    args: { radii: number[]; edges: readonly (readonly [number, number])[]; width?: number; height?: number };
    result: { x: number[]; y: number[] };
  };
}

export type CommandName = keyof CommandTable;
export type CommandArgs<K extends CommandName> = CommandTable[K]['args'];
export type CommandResult<K extends CommandName> = CommandTable[K]['result'];

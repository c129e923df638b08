// The page's mirror of the native command table: every command's argument object and result. Adding a
// command touches this table and the native one, nothing else.

export interface AppMode {
  mode: string;
  api_url: string;
  web_url: string;
  ssh_host: string;
}

export interface CommandTable {
  get_mode: { args: Record<string, never>; result: AppMode };
  set_mode: { args: { mode: string; url?: string | null; sshHost?: string | null }; result: null };
  get_app_version: { args: Record<string, never>; result: string };
  open_auth_browser: { args: { mode: string }; result: null };
  check_auth_callback: { args: Record<string, never>; result: string | null };
  get_auth_name: { args: Record<string, never>; result: string | null };
  pick_folder: { args: Record<string, never>; result: string | null };
}

export type CommandName = keyof CommandTable;
export type CommandArgs<K extends CommandName> = CommandTable[K]['args'];
export type CommandResult<K extends CommandName> = CommandTable[K]['result'];

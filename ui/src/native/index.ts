// The one module through which screens reach the desktop shell.
import type { AppMode, CommandArgs, CommandName, CommandResult } from './commands';
import { inDesktopShell, send } from './transport';

export type { AppMode } from './commands';
export { NOT_IN_SHELL } from './transport';

export const isDesktopShell: boolean = inDesktopShell();

function invoke<K extends CommandName>(name: K, args: CommandArgs<K>): Promise<CommandResult<K>> {
  return send(name, args) as Promise<CommandResult<K>>;
}

const none = {} as Record<string, never>;

export const getMode = (): Promise<AppMode> => invoke('get_mode', none);
export const setMode = (mode: string, url?: string | null, sshHost?: string | null): Promise<null> =>
  invoke('set_mode', { mode, url: url ?? null, sshHost: sshHost ?? null });
export const getAppVersion = (): Promise<string> => invoke('get_app_version', none);
export const openAuthBrowser = (mode: string): Promise<null> => invoke('open_auth_browser', { mode });
export const checkAuthCallback = (): Promise<string | null> => invoke('check_auth_callback', none);

/** The chosen folder's path, or null when the user cancels or the picker is unavailable. Never fails. */
export async function openFolderDialog(): Promise<string | null> {
  try {
    const chosen = await invoke('pick_folder', none);
    return typeof chosen === 'string' ? chosen : null;
  } catch {
    return null;
  }
}

// The OpenRouter key commands. They live apart from index.ts so that the stores can use them: index.ts fixes
// `isDesktopShell` when it loads, and a store loaded early must not fix it before the shell's mark is read.
import type { CommandArgs, CommandName, CommandResult } from './commands';
import { inDesktopShell, send } from './transport';

function invoke<K extends CommandName>(name: K, args: CommandArgs<K>): Promise<CommandResult<K>> {
  return send(name, args) as Promise<CommandResult<K>>;
}

/** Whether the page runs in the desktop shell, read when asked. */
export const inDesktopShellNow = (): boolean => inDesktopShell();

export const storeOpenRouterKey = (key: string): Promise<null> => invoke('store_openrouter_key', { key });
export const loadOpenRouterKey = (): Promise<string | null> => invoke('load_openrouter_key', {});
export const deleteOpenRouterKey = (): Promise<null> => invoke('delete_openrouter_key', {});

// Which tab of the chat and terminal strip is shown, and how a terminal's tab is labelled.

import { CHAT_TAB, type TerminalEntry } from '../../state';

export type OpenTerminals = Record<string, TerminalEntry>;

/**
 * The key of the shown tab: the chat when asked for, else the active terminal while it is still open, else the
 * first open terminal (a remembered tab may have been closed elsewhere), else the chat.
 */
export function shownTab(terminals: OpenTerminals, activeTerminal: string | null): string {
  if (activeTerminal === CHAT_TAB) return CHAT_TAB;
  if (activeTerminal !== null && Object.hasOwn(terminals, activeTerminal)) return activeTerminal;
  return Object.keys(terminals)[0] ?? CHAT_TAB;
}

/** "workspace (provider)" when the entry names its provider, else the whole key. */
export function terminalTabLabel(key: string, entry: TerminalEntry): string {
  if (!entry.provider) return key;
  const colon = key.indexOf(':');
  const workspace = colon === -1 ? key : key.slice(0, colon);
  return `${workspace} (${entry.provider})`;
}

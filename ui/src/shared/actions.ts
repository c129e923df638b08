import type { ReactNode } from 'react';

// The shape of what the user can do from the command palette or with a key. Screens and domains describe their
// actions in these terms; the app's registry lists them and the palette draws and runs whatever it lists, knowing
// none of them.

/** One row of the palette: go to a screen, select a session or handoff, or act. */
export interface PaletteEntry {
  /** Stable across openings, for the recently-used list. */
  id: string;
  title: string;
  /** Searched too, and shown faint beside the title: project and service, a screen's path. */
  detail: string;
  kind: 'screen' | 'session' | 'handoff' | 'action';
  /** Searched with the detail, never shown: other words a user may type for this entry. */
  keywords?: string;
}

/** What an action may use when it runs, besides the stores and the API every module reaches. */
export interface ActionRuntime {
  navigate: (path: string) => void;
  /** A short line shown for a few seconds. */
  notify: (text: string) => void;
  /** Shows a dialog (a confirmation) that stays up after the palette has closed; `close` takes it down. */
  show: (dialog: (close: () => void) => ReactNode) => void;
  /** Lists the keyboard shortcuts. */
  showShortcuts: () => void;
  /** A polled answer as last cached, without asking the service again. */
  readCached: <T>(key: string) => T | undefined;
}

/** An entry the palette can carry out. */
export type PaletteItem = PaletteEntry & {
  /** The shortcut that does the same without the palette. */
  keys?: string;
  run: (runtime: ActionRuntime) => void;
};

/** A key press, as much of it as a key test reads. */
export interface KeyPress {
  key: string;
  altKey: boolean;
  ctrlKey: boolean;
  metaKey: boolean;
  target: EventTarget | null;
}

/**
 * One action: its name, the label and detail the palette shows, the keys that run it without the palette, when it
 * applies, and the function the screen's own control calls too. `Context` is what its label and predicate read.
 */
export interface Action<Context = unknown> {
  /** Unique; the palette's entry id is `action:<name>` (or `screen:<path>` for a screen's). */
  name: string;
  label: string | ((context: Context) => string);
  detail?: string | ((context: Context) => string);
  kind?: 'action' | 'screen';
  keywords?: string;
  /** The keys as shown; with no `keyTest`, a press of these keys runs the action. */
  keys?: string;
  keyTest?: (press: KeyPress) => boolean;
  /** The label in the shortcut list, where it differs from the palette's. */
  keysLabel?: string;
  /** Whether it applies now; without one it always does. */
  predicate?: (context: Context) => boolean;
  /** Keyboard-only actions stay out of the palette's list. */
  inPalette?: boolean;
  perform: (runtime: ActionRuntime, context: Context) => void;
}

/** Lists of entries built from what the service reports (sessions, handoffs), in the registry's order. */
export interface EntrySource<Context = unknown> {
  name: string;
  entries: (context: Context) => PaletteItem[][];
}

/** Whether a press means `keys` ("Alt+2", "J", "/", "?"): letters in any case, never with Ctrl or Cmd. */
export function pressMatches(keys: string, press: KeyPress): boolean {
  if (press.ctrlKey || press.metaKey) return false;
  if (press.altKey) return keys === `Alt+${press.key}`;
  const key = press.key.length === 1 ? press.key.toUpperCase() : press.key;
  return keys === key || keys === press.key;
}

/** Whether a key press lands in something the user types into. */
export function isTypingTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  return target.isContentEditable || ['INPUT', 'TEXTAREA', 'SELECT'].includes(target.tagName);
}

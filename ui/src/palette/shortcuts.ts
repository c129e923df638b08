// The keys that act without the palette. None of them fires while the user types in a field; keys pressed
// inside an embedded terminal never reach the page at all.

export type ShortcutCommand =
  | { type: 'go'; path: string }
  | { type: 'focusSearch' }
  | { type: 'nextItem' }
  | { type: 'previousItem' }
  | { type: 'togglePipeline' }
  | { type: 'toggleContext' }
  | { type: 'showShortcuts' };

export interface Shortcut {
  /** As shown to the user. */
  keys: string;
  label: string;
  command: ShortcutCommand;
}

export function shortcutTable(railPaths: readonly { path: string; title: string }[]): Shortcut[] {
  return [
    ...railPaths.slice(0, 9).map(({ path, title }, index) => ({
      keys: `Alt+${index + 1}`,
      label: `Go to ${title}`,
      command: { type: 'go', path } as const,
    })),
    { keys: '/', label: 'Search the pipeline', command: { type: 'focusSearch' } },
    { keys: 'J', label: 'Next handoff in the pipeline', command: { type: 'nextItem' } },
    { keys: 'K', label: 'Previous handoff in the pipeline', command: { type: 'previousItem' } },
    { keys: '[', label: 'Collapse or expand the pipeline', command: { type: 'togglePipeline' } },
    { keys: ']', label: 'Collapse or expand the context', command: { type: 'toggleContext' } },
    { keys: '?', label: 'Keyboard shortcuts', command: { type: 'showShortcuts' } },
  ];
}

/** Whether a key press lands in something the user types into. */
export function isTypingTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  return target.isContentEditable || ['INPUT', 'TEXTAREA', 'SELECT'].includes(target.tagName);
}

interface KeyPress {
  key: string;
  altKey: boolean;
  ctrlKey: boolean;
  metaKey: boolean;
  target: EventTarget | null;
}

/** The shortcut a key press means, if any. */
export function shortcutFor(press: KeyPress, table: readonly Shortcut[]): Shortcut | null {
  if (press.ctrlKey || press.metaKey || isTypingTarget(press.target)) return null;
  const keys = press.altKey ? `Alt+${press.key}` : press.key.length === 1 ? press.key.toUpperCase() : press.key;
  return table.find((shortcut) => shortcut.keys === keys || (!press.altKey && shortcut.keys === press.key)) ?? null;
}

/** The item `step` places after (or before) the selected one in a list; the first (or last) when none is selected. */
export function steppedItem<T>(items: readonly T[], selected: T | undefined, step: 1 | -1): T | undefined {
  if (items.length === 0) return undefined;
  const at = selected === undefined ? -1 : items.indexOf(selected);
  if (at < 0) return step === 1 ? items[0] : items[items.length - 1];
  return items[Math.min(Math.max(at + step, 0), items.length - 1)];
}

import type { KeyboardEvent } from 'react';

/** Radio groups take the arrows of both axes. */
export type Orientation = 'vertical' | 'horizontal' | 'both';

const STEPS: Record<Orientation, Record<string, 1 | -1>> = {
  vertical: { ArrowDown: 1, ArrowUp: -1 },
  horizontal: { ArrowRight: 1, ArrowLeft: -1 },
  both: { ArrowDown: 1, ArrowRight: 1, ArrowUp: -1, ArrowLeft: -1 },
};

/**
 * Where the arrow keys, Home and End move in a row of `count` items from `at`: the next or previous one (wrapping
 * round), the first or the last; null for any other key.
 */
export function arrowTarget(key: string, at: number, count: number, orientation: Orientation): number | null {
  if (count === 0) return null;
  if (key === 'Home') return 0;
  if (key === 'End') return count - 1;
  const step = STEPS[orientation][key];
  if (!step) return null;
  return at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
}

/**
 * Moves the focus among the items (matched by `selector`) inside the element handling the key, as menus, tab
 * strips and radio groups expect. With `activate`, the item reached is also pressed: a tab or a radio button
 * follows the focus.
 */
export function moveFocusWithArrows(
  event: KeyboardEvent<HTMLElement>,
  selector: string,
  orientation: Orientation,
  activate = false,
) {
  // Home and End keep their meaning in a text field (a menu's search box).
  const inField = event.target instanceof HTMLInputElement || event.target instanceof HTMLTextAreaElement;
  if (inField && (event.key === 'Home' || event.key === 'End')) return;
  const items = [...event.currentTarget.querySelectorAll<HTMLElement>(selector)].filter(
    (item) => !(item as HTMLButtonElement).disabled,
  );
  const at = items.indexOf(document.activeElement as HTMLElement);
  const next = arrowTarget(event.key, at, items.length, orientation);
  if (next === null) return;
  event.preventDefault();
  items[next]?.focus();
  if (activate) items[next]?.click();
}

/** A roving focus: only the chosen item of a tab strip or radio group is reached by Tab; arrows move within. */
export const rovingTabIndex = (chosen: boolean) => (chosen ? 0 : -1);

import { describe, expect, it } from 'vitest';
import { actionForKey, shortcutRows } from './shortcuts';

type Extra = Partial<{ altKey: boolean; ctrlKey: boolean; metaKey: boolean; target: EventTarget | null }>;
const press = (key: string, extra: Extra = {}) => {
  const action = actionForKey({ key, altKey: false, ctrlKey: false, metaKey: false, target: document.body, ...extra });
  return action ? (shortcutRows().find((row) => row.keys === action.keys)?.label ?? null) : null;
};

describe('shortcuts', () => {
  it.each<[string, string, Extra, string | null]>([
    ['Alt and a number goes to a rail screen', '2', { altKey: true }, 'Go to Workspaces'],
    ['a slash searches the pipeline', '/', {}, 'Search the pipeline'],
    ['j and k step through the pipeline, in any case', 'j', {}, 'Next handoff in the pipeline'],
    ['K', 'K', {}, 'Previous handoff in the pipeline'],
    ['brackets fold the panels', '[', {}, 'Collapse or expand the pipeline'],
    ['a question mark lists the shortcuts', '?', {}, 'Keyboard shortcuts'],
    ['with Ctrl nothing fires (the browser and the palette own those)', 'j', { ctrlKey: true }, null],
    ['a key that means nothing', 'x', {}, null],
    ['a number without Alt', '2', {}, null],
  ])('%s', (_, key, extra, label) => {
    expect(press(key, extra)).toBe(label);
  });

  it.each(['input', 'textarea', 'select'])('never fires while typing in a %s', (tag) => {
    expect(press('j', { target: document.createElement(tag) })).toBeNull();
  });

  it('lists the palette first, then the keys in the order they were registered', () => {
    const keys = shortcutRows().map((row) => row.keys);
    expect(keys.slice(0, 3)).toEqual(['Ctrl+K', 'Alt+1', 'Alt+2']);
    expect(keys.slice(-6)).toEqual(['/', 'J', 'K', '[', ']', '?']);
  });
});

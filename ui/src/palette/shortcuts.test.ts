import { describe, expect, it } from 'vitest';
import { shortcutFor, shortcutTable, steppedItem } from './shortcuts';

const TABLE = shortcutTable([
  { path: '/command', title: 'Command' },
  { path: '/workspaces', title: 'Workspaces' },
]);
const press = (key: string, extra: Partial<{ altKey: boolean; ctrlKey: boolean; metaKey: boolean; target: EventTarget | null }> = {}) =>
  shortcutFor({ key, altKey: false, ctrlKey: false, metaKey: false, target: document.body, ...extra }, TABLE)?.label ?? null;

describe('shortcuts', () => {
  it.each<[string, string, Parameters<typeof press>[1], string | null]>([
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

  it.each<[string[], string | undefined, 1 | -1, string | undefined]>([
    [['a', 'b', 'c'], 'b', 1, 'c'],
    [['a', 'b', 'c'], 'c', 1, 'c'],
    [['a', 'b', 'c'], 'a', -1, 'a'],
    [['a', 'b', 'c'], undefined, 1, 'a'],
    [['a', 'b', 'c'], 'gone', -1, 'c'],
    [[], undefined, 1, undefined],
  ])('steps through %j from %s by %i to %s', (items, selected, step, expected) => {
    expect(steppedItem(items, selected, step)).toBe(expected);
  });
});

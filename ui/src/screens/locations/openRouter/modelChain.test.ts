import { describe, expect, it } from 'vitest';
import type { ModelEntry } from '../../../state';
import { movedOnto, toggled, withModel, withoutModel } from './modelChain';

const chain = (...ids: string[]): ModelEntry[] =>
  ids.map((id, index) => ({ id, name: id.toUpperCase(), priority: index + 1, enabled: true }));
const order = (models: readonly ModelEntry[]) => models.map((model) => `${model.priority}:${model.id}`);

describe('priorities after a change of the chain', () => {
  it.each([
    ['first dropped on the last', 'a', 'c', ['1:b', '2:c', '3:a']],
    ['last dropped on the first', 'c', 'a', ['1:c', '2:a', '3:b']],
    ['middle dropped on the first', 'b', 'a', ['1:b', '2:a', '3:c']],
    ['first dropped on the middle', 'a', 'b', ['1:b', '2:a', '3:c']],
  ])('drag: %s', (_, dragged, drop, expected) => {
    expect(order(movedOnto(chain('a', 'b', 'c'), dragged, drop))).toEqual(expected);
  });

  it('leaves the very same list when a model is dropped on itself or on nothing known', () => {
    const models = chain('a', 'b', 'c');
    expect(movedOnto(models, 'b', 'b')).toBe(models);
    expect(movedOnto(models, 'b', 'gone')).toBe(models);
  });

  it('renumbers after a removal: removing the second of three leaves 1 and 2', () => {
    expect(order(withoutModel(chain('a', 'b', 'c'), 'b'))).toEqual(['1:a', '2:c']);
  });

  it('adds at the end, enabled, and never twice', () => {
    const disabled = toggled(chain('a'), 'a');
    const added = withModel(disabled, { id: 'n', name: 'New' });
    expect(added).toEqual([
      { id: 'a', name: 'A', priority: 1, enabled: false },
      { id: 'n', name: 'New', priority: 2, enabled: true },
    ]);
    expect(withModel(added, { id: 'n', name: 'Again' })).toBe(added);
  });
});

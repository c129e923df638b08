import type { ModelEntry } from '../../../state';

// The ordered model chain both modes edit: every change leaves priorities 1 to n in list order.

export function renumbered(models: readonly ModelEntry[]): ModelEntry[] {
  return models.map((model, index) => ({ ...model, priority: index + 1 }));
}

/**
 * Takes the dragged model out and puts it where the drop row stands. Dropping on itself, or on a model that is
 * not in the chain, changes nothing (the same list comes back).
 */
export function movedOnto(models: readonly ModelEntry[], draggedId: string, dropId: string): readonly ModelEntry[] {
  const dragged = models.find((model) => model.id === draggedId);
  const to = models.findIndex((model) => model.id === dropId);
  if (!dragged || to < 0 || draggedId === dropId) return models;
  const rest = models.filter((model) => model !== dragged);
  return renumbered([...rest.slice(0, to), dragged, ...rest.slice(to)]);
}

export function withoutModel(models: readonly ModelEntry[], id: string): ModelEntry[] {
  return renumbered(models.filter((model) => model.id !== id));
}

export function toggled(models: readonly ModelEntry[], id: string): ModelEntry[] {
  return models.map((model) => (model.id === id ? { ...model, enabled: !model.enabled } : model));
}

/** Appends the model, enabled, at the end of the chain; one already there is not added twice. */
export function withModel(models: readonly ModelEntry[], added: { id: string; name: string }): readonly ModelEntry[] {
  if (models.some((model) => model.id === added.id)) return models;
  return [...models, { id: added.id, name: added.name, priority: models.length + 1, enabled: true }];
}

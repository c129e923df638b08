import { ACTION_REGISTRY, isEntrySource, type PaletteContext } from '../app/actionRegistry';
import type { Action, PaletteItem } from '../shared/actions';

const resolved = (text: string | ((context: PaletteContext) => string) | undefined, context: PaletteContext) =>
  typeof text === 'function' ? text(context) : (text ?? '');

function paletteItem(action: Action<PaletteContext>, context: PaletteContext): PaletteItem {
  const kind = action.kind ?? 'action';
  return {
    id: `${kind}:${action.name}`,
    title: resolved(action.label, context),
    detail: resolved(action.detail, context),
    kind,
    keywords: action.keywords,
    keys: action.keys,
    run: (runtime) => action.perform(runtime, context),
  };
}

/**
 * The palette's entries in the registry's order, as lists: the actions that apply now, and between them the
 * session and handoff entries in the lists kept per service answer, so that what is derived from them (the search
 * snapshots) is kept too.
 */
export function paletteEntryLists(context: PaletteContext): PaletteItem[][] {
  const lists: PaletteItem[][] = [];
  let actions: PaletteItem[] = [];
  for (const entry of ACTION_REGISTRY) {
    if (isEntrySource(entry)) {
      if (actions.length) lists.push(actions);
      actions = [];
      lists.push(...entry.entries(context));
    } else if (entry.inPalette !== false && (!entry.predicate || entry.predicate(context))) {
      actions.push(paletteItem(entry, context));
    }
  }
  if (actions.length) lists.push(actions);
  return lists;
}

export const paletteEntries = (context: PaletteContext): PaletteItem[] => paletteEntryLists(context).flat();

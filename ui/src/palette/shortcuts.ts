import { ACTION_REGISTRY, isEntrySource, type PaletteContext } from '../app/actionRegistry';
import { isTypingTarget, pressMatches, type Action, type KeyPress } from '../shared/actions';

/** The actions that keys run, in the registry's order (the registry is fixed, so this is taken once). */
const KEYED_ACTIONS: readonly Action<PaletteContext>[] = ACTION_REGISTRY.filter(
  (entry): entry is Action<PaletteContext> => !isEntrySource(entry) && !!(entry.keys || entry.keyTest),
);

/** The action a key press means, if any; none while the user types in a field. */
export function actionForKey(
  press: KeyPress,
  actions: readonly Action<PaletteContext>[] = KEYED_ACTIONS,
): Action<PaletteContext> | null {
  if (isTypingTarget(press.target)) return null;
  return (
    actions.find((action) =>
      action.keyTest ? action.keyTest(press) : !!action.keys && pressMatches(action.keys, press),
    ) ?? null
  );
}

/** The rows of the "Keyboard shortcuts" list. */
export function shortcutRows(): { keys: string; label: string }[] {
  return [
    { keys: 'Ctrl+K', label: 'Command palette' },
    ...KEYED_ACTIONS.flatMap((action) =>
      action.keys
        ? [
            {
              keys: action.keys,
              label: action.keysLabel ?? (typeof action.label === 'string' ? action.label : action.name),
            },
          ]
        : [],
    ),
  ];
}

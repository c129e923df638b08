// What keeps the interface quick over large polled lists, in one place.
//
// A poll mostly brings back the text it brought last time. `parsedAnswer` then hands back the value parsed before,
// so an unchanged answer keeps its identity: the data cache sees at once that nothing changed, and nothing drawn
// from it renders again. Everything derived from an answer (a palette's entries, their search snapshots, the
// pipeline's grouping) is kept by that identity with the two helpers below, so it is worked out once per answer,
// not per render, opening or keystroke. The rule that follows for every caller: a value handed out here is shared
// and must not be changed.

const KEPT_ANSWERS = 32;
const lastAnswers = new Map<string, { text: string; value: unknown }>();

/** The value of an answer's text, the same value as last time when the text from that address is the same. */
export function parsedAnswer(url: string, text: string): { value: unknown; fresh: boolean } {
  const last = lastAnswers.get(url);
  if (last && last.text === text) return { value: last.value, fresh: false };
  const value: unknown = JSON.parse(text);
  lastAnswers.delete(url);
  lastAnswers.set(url, { text, value });
  if (lastAnswers.size > KEPT_ANSWERS) lastAnswers.delete(lastAnswers.keys().next().value as string);
  return { value, fresh: true };
}

/** `build` memoised on its argument's identity, for as long as that object lives. */
export function keptFor<Key extends object, Value>(build: (key: Key) => Value): (key: Key) => Value {
  const kept = new WeakMap<Key, Value>();
  return (key) => {
    let value = kept.get(key);
    if (value === undefined) {
      value = build(key);
      kept.set(key, value);
    }
    return value;
  };
}

/**
 * One value kept for the arguments it was last stored with, compared by identity, for the life of the page: what a
 * component drew last survives its unmounting, so coming back over the same answer draws it at once.
 */
export function keptLast<Args extends readonly unknown[], Value>() {
  let last: { args: Args; value: Value } | null = null;
  return {
    get: (...args: Args): Value | null =>
      last && args.length === last.args.length && args.every((arg, at) => arg === last?.args[at]) ? last.value : null,
    set: (value: Value, ...args: Args): void => {
      last = { args, value };
    },
  };
}

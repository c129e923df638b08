import { keptFor } from './kept';

type Lists<T> = { [Key in keyof T]: T[Key] extends readonly unknown[] ? Key : never }[keyof T];

/**
 * A reader of answers that carry lists: the service may leave out a list that is empty (or send something that is
 * not a list), and such a list is read as empty. An answer whose lists are all there is handed on as it is; the
 * read of any other is kept per answer, so an unchanged answer keeps its identity.
 */
export function readerOfLists<T extends object>(keys: readonly Lists<T>[]): (answer: unknown) => T {
  const read = keptFor((answer: Record<PropertyKey, unknown>): T => {
    if (keys.every((key) => Array.isArray(answer[key]))) return answer as T;
    const lists = keys.map((key) => [key, Array.isArray(answer[key]) ? answer[key] : []]);
    return { ...answer, ...Object.fromEntries(lists) } as T;
  });
  return (answer) =>
    read(typeof answer === 'object' && answer !== null ? (answer as Record<PropertyKey, unknown>) : {});
}

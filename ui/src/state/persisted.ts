import type { PersistOptions, PersistStorage, StorageValue } from 'zustand/middleware';
import type { PersistedKey } from './persistedKeys';

// How every store keeps its record in the webview's local storage: one JSON text `{ state, version }` per key.
// Only data fields are written, never actions and never the fields named as secrets.

function localStorageOrNull(): Storage | null {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function recordStorage<S>(): PersistStorage<S> {
  return {
    getItem(name) {
      try {
        const stored: unknown = JSON.parse(localStorageOrNull()?.getItem(name) ?? 'null');
        // Anything but a versioned record (unreadable text included) is ignored; the next change overwrites it.
        return isRecord(stored) && typeof stored.version === 'number' && isRecord(stored.state)
          ? (stored as unknown as StorageValue<S>)
          : null;
      } catch {
        return null;
      }
    },
    setItem(name, value) {
      try {
        const storage = localStorageOrNull();
        if (!storage) throw new Error('no local storage');
        storage.setItem(name, JSON.stringify(value));
      } catch {
        // The store goes on in memory for this page.
        console.warn(`Unable to update item '${name}': local storage is unavailable`);
      }
    },
    removeItem(name) {
      try {
        localStorageOrNull()?.removeItem(name);
      } catch {
        // Nothing stored that could be removed.
      }
    },
  };
}

interface RecordOptions<T> {
  name: PersistedKey;
  version?: number;
  /** Fields held for the life of the page only. */
  secrets?: readonly (keyof T)[];
  /** Turns a record of another version into this version's data; without it such a record is ignored. */
  migrate?: (stored: unknown, version: number) => Partial<T>;
}

export function persistedRecord<T extends object>({
  name,
  version = 0,
  secrets = [],
  migrate,
}: RecordOptions<T>): PersistOptions<T, Partial<T>> {
  const isSecret = (key: string) => (secrets as readonly string[]).includes(key);
  const dataOnly = (state: T): Partial<T> =>
    Object.fromEntries(
      Object.entries(state).filter(([key, value]) => typeof value !== 'function' && !isSecret(key)),
    ) as Partial<T>;
  return {
    name,
    version,
    storage: recordStorage<Partial<T>>(),
    partialize: dataOnly,
    // Stored fields win over the defaults one by one; keys the store does not own (or keeps secret) are dropped.
    merge: (stored, current) => {
      if (!isRecord(stored)) return current;
      const owned = dataOnly(current);
      const known = Object.entries(stored).filter(([key]) => key in owned);
      return { ...current, ...Object.fromEntries(known) };
    },
    ...(migrate && { migrate: (stored: unknown, from: number) => migrate(stored, from) as T }),
  };
}

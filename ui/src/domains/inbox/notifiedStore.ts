import { create } from 'zustand';
import { persist } from 'zustand/middleware';
import { persistedRecord } from '../../state/persisted';

interface NotifiedData {
  /** Ids of the unread items that the bell has already taken as new, as text. */
  ids: string[];
}

interface NotifiedActions {
  remember: (ids: readonly string[]) => void;
}

const sameIds = (one: readonly string[], other: readonly string[]) =>
  one.length === other.length && one.every((id, at) => id === other[at]);

/**
 * The unread inbox items the bell has already taken as new (notified on the desktop, or arrived while the window had
 * focus), kept across reloads and restarts so that no item is notified twice. Written only when it changes.
 */
export const useNotifiedStore = create<NotifiedData & NotifiedActions>()(
  persist(
    (set, get) => ({
      ids: [],
      remember: (ids) => {
        if (!sameIds(get().ids, ids)) set({ ids: [...ids] });
      },
    }),
    persistedRecord<NotifiedData & NotifiedActions>({ name: 'vyre-notified' }),
  ),
);

/** The remembered ids; anything but a list of texts in storage counts as none. */
export function notifiedIds(): string[] {
  const { ids } = useNotifiedStore.getState();
  return Array.isArray(ids) ? ids.filter((id) => typeof id === 'string') : [];
}

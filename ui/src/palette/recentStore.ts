import { create } from 'zustand';
import { persist } from 'zustand/middleware';
import { persistedRecord } from '../state/persisted';
import { usedRecently } from './ranking';

interface RecentData {
  recent: string[];
}

interface RecentActions {
  used: (id: string) => void;
}

/** The palette entries used last, newest first, kept across restarts. */
export const usePaletteRecentStore = create<RecentData & RecentActions>()(
  persist(
    (set) => ({
      recent: [],
      used: (id) => set(({ recent }) => ({ recent: usedRecently(recent, id) })),
    }),
    persistedRecord<RecentData & RecentActions>({ name: 'vyre-palette' }),
  ),
);

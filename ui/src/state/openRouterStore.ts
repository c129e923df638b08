import { create } from 'zustand';
import { persist } from 'zustand/middleware';
import { persistedRecord } from './persisted';

export interface ModelEntry {
  /** OpenRouter model id. */
  id: string;
  name: string;
  /** Position in the chain, from 1. */
  priority: number;
  enabled: boolean;
}

export interface OpenRouterData {
  /** Empty means not configured. Never written to local storage; held for the life of the page. */
  apiKey: string;
  mode: 'auto' | 'handpick';
  models: ModelEntry[];
  curatedHash: string;
  /** Milliseconds since the epoch. */
  lastCuratedFetch: number;
}

export interface OpenRouterActions {
  setApiKey: (key: string) => void;
  setMode: (mode: OpenRouterData['mode']) => void;
  setModels: (models: ModelEntry[]) => void;
  setCuratedHash: (hash: string) => void;
  setLastCuratedFetch: (at: number) => void;
}

export const OPENROUTER_DEFAULTS: OpenRouterData = {
  apiKey: '',
  mode: 'auto',
  models: [],
  curatedHash: '',
  lastCuratedFetch: 0,
};

export const useOpenRouterStore = create<OpenRouterData & OpenRouterActions>()(
  persist(
    (set) => ({
      ...OPENROUTER_DEFAULTS,
      setApiKey: (apiKey) => set({ apiKey }),
      setMode: (mode) => set({ mode }),
      setModels: (models) => set({ models }),
      setCuratedHash: (curatedHash) => set({ curatedHash }),
      setLastCuratedFetch: (lastCuratedFetch) => set({ lastCuratedFetch }),
    }),
    persistedRecord<OpenRouterData & OpenRouterActions>({ name: 'vyre-openrouter', secrets: ['apiKey'] }),
  ),
);

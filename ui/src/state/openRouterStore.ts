import { create } from 'zustand';
import { persist } from 'zustand/middleware';
import { deleteOpenRouterKey, inDesktopShellNow, loadOpenRouterKey, storeOpenRouterKey } from '../native/openRouterKey';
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
  /**
   * Empty means not configured. Never written to local storage: inside the desktop shell it is kept in the
   * system's credential store (see `saveOpenRouterKey`), otherwise held for the life of the page.
   */
  apiKey: string;
  /** Why the key could not reach the system keyring, once that happened; empty otherwise. Page-only. */
  keyringProblem: string;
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
  keyringProblem: '',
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
    persistedRecord<OpenRouterData & OpenRouterActions>({
      name: 'vyre-openrouter',
      secrets: ['apiKey', 'keyringProblem'],
    }),
  ),
);

export const KEYRING_UNAVAILABLE =
  'No system keyring is available, so the key is kept only until this window closes. It is never written to a file.';

const noteKeyringProblem = (problem: string) => useOpenRouterStore.setState({ keyringProblem: problem });

/**
 * Keeps the key the user saved: in the store at once, and inside the desktop shell in the system keyring (an
 * empty key deletes the stored one). Without a keyring the key stays for the life of the page and the
 * OpenRouter tab says so.
 */
export async function saveOpenRouterKey(key: string): Promise<void> {
  keyTouched = true;
  useOpenRouterStore.getState().setApiKey(key);
  if (!inDesktopShellNow()) return;
  try {
    await (key ? storeOpenRouterKey(key) : deleteOpenRouterKey());
    noteKeyringProblem('');
  } catch {
    noteKeyringProblem(KEYRING_UNAVAILABLE);
  }
}

/** Deletes the key from the system keyring and from the store (the interface reset calls it). Never fails. */
export async function deleteStoredOpenRouterKey(): Promise<void> {
  keyTouched = true;
  useOpenRouterStore.getState().setApiKey('');
  if (!inDesktopShellNow()) return;
  try {
    await deleteOpenRouterKey();
  } catch {
    // Without a keyring nothing was stored.
  }
}

// A key saved while the stored one is still loading wins over it.
let keyTouched = false;

/** Brings the stored key into the store; runs once when the page starts inside the desktop shell. */
export async function loadStoredOpenRouterKey(): Promise<void> {
  if (!inDesktopShellNow()) return;
  try {
    const key = await loadOpenRouterKey();
    if (key && !keyTouched) useOpenRouterStore.getState().setApiKey(key);
  } catch {
    noteKeyringProblem(KEYRING_UNAVAILABLE);
  }
}

void loadStoredOpenRouterKey();

import { deleteStoredOpenRouterKey, RESET_KEYS } from '../../state';

// "Reset Everything": the interface forgets its state and starts over with sign-in and the setup wizard. The
// list of connected servers stays.

/** What the interface keeps outside local storage and must also forget: the OpenRouter key in the credential store. */
const OUTSIDE_STORAGE: readonly (() => Promise<unknown>)[] = [deleteStoredOpenRouterKey];

export async function resetEverything(
  storage: Storage,
  reload: () => void,
  cleanups: readonly (() => Promise<unknown>)[] = OUTSIDE_STORAGE,
): Promise<void> {
  // A clean-up that fails must not keep the rest of the reset from happening.
  await Promise.allSettled(cleanups.map((cleanup) => cleanup()));
  for (const key of RESET_KEYS) storage.removeItem(key);
  reload();
}

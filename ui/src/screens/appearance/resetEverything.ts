// "Reset Everything": the interface forgets its state and starts over with sign-in and the setup wizard. The
// list of connected servers stays.

export const RESET_KEYS = ['vyre-ui', 'vyre-auth', 'vyre-prefs', 'vyre-openrouter', 'vyre-routing'] as const;

/** What the interface keeps outside local storage and must also forget, such as secrets in the credential store. */
export const resetCleanups: (() => Promise<unknown>)[] = [];

export async function resetEverything(storage: Storage, reload: () => void): Promise<void> {
  // A clean-up that fails must not keep the rest of the reset from happening.
  await Promise.allSettled(resetCleanups.map((cleanup) => cleanup()));
  for (const key of RESET_KEYS) storage.removeItem(key);
  reload();
}

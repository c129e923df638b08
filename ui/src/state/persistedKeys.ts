// Every key under which the interface keeps a record in the webview's local storage. A store takes its key from
// here (`persistedRecord` accepts no other), so "Reset Everything", which goes through this list, cannot miss one.

export const SERVER_LIST_KEY = 'vyre-servers';

export const PERSISTED_KEYS = [
  'vyre-ui',
  'vyre-auth',
  'vyre-prefs',
  'vyre-openrouter',
  'vyre-routing',
  SERVER_LIST_KEY,
  'vyre-palette',
  'vyre-notified',
] as const;

export type PersistedKey = (typeof PERSISTED_KEYS)[number];

/** What a reset forgets: every record but the list of connected servers. */
export const RESET_KEYS: readonly PersistedKey[] = PERSISTED_KEYS.filter((key) => key !== SERVER_LIST_KEY);

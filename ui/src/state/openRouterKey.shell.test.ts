import { afterEach, describe, expect, it } from 'vitest';
import { waitFor } from '@testing-library/react';
import { fakeShell, type ShellAnswer } from '../native/fakeShell';

// The shell marks its own page before any page script runs, and the stored key is asked for at start.
Object.defineProperty(window, 'vyreDesktopShell', { value: true });
let answer: (command: string) => ShellAnswer = (command) =>
  command === 'load_openrouter_key' ? { json: '"sk-or-v1-from-keyring"' } : { json: 'null' };
const shell = fakeShell((command) => answer(command));
const { KEYRING_UNAVAILABLE, deleteStoredOpenRouterKey, saveOpenRouterKey, useOpenRouterStore } =
  await import('./openRouterStore');

afterEach(() => {
  shell.seen.length = 0;
});

describe('the OpenRouter key inside the desktop shell', () => {
  it('is loaded from the keyring at start, and saved or deleted there, never in local storage', async () => {
    await waitFor(() => expect(useOpenRouterStore.getState().apiKey).toBe('sk-or-v1-from-keyring'));
    expect(shell.seen).toEqual([{ command: 'load_openrouter_key', args: {} }]);
    shell.seen.length = 0;
    useOpenRouterStore.getState().setMode('handpick');

    await saveOpenRouterKey('sk-or-v1-typed');
    await saveOpenRouterKey('');
    expect(shell.seen).toEqual([
      { command: 'store_openrouter_key', args: { key: 'sk-or-v1-typed' } },
      { command: 'delete_openrouter_key', args: {} },
    ]);
    expect(localStorage.getItem('vyre-openrouter')).toContain('handpick');
    expect(localStorage.getItem('vyre-openrouter')).not.toContain('sk-or');
    expect(useOpenRouterStore.getState().keyringProblem).toBe('');
  });

  it('keeps the key for the page and says so when no keyring answers, until one does again', async () => {
    answer = () => ({ error: 'The system keyring is not available (no Secret Service)' });
    await saveOpenRouterKey('sk-or-v1-page-only');
    expect(useOpenRouterStore.getState()).toMatchObject({
      apiKey: 'sk-or-v1-page-only',
      keyringProblem: KEYRING_UNAVAILABLE,
    });
    expect(localStorage.getItem('vyre-openrouter')).not.toContain('sk-or');

    answer = () => ({ json: 'null' });
    await saveOpenRouterKey('sk-or-v1-kept');
    expect(useOpenRouterStore.getState().keyringProblem).toBe('');
  });

  it('is deleted from the keyring and the store by the reset, which never fails', async () => {
    answer = () => ({ error: 'The system keyring is not available (no Secret Service)' });
    await expect(deleteStoredOpenRouterKey()).resolves.toBeUndefined();
    expect(shell.seen).toEqual([{ command: 'delete_openrouter_key', args: {} }]);
    expect(useOpenRouterStore.getState().apiKey).toBe('');
  });
});

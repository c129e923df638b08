import { describe, expect, it } from 'vitest';
import { getMode, isDesktopShell, NOT_IN_SHELL, openFolderDialog, setMode } from './index';

describe('outside the desktop shell', () => {
  it('reports no shell, fails commands at once and gives no folder', async () => {
    expect(isDesktopShell).toBe(false);
    await expect(getMode()).rejects.toThrow(NOT_IN_SHELL);
    await expect(setMode('remote', 'http://h:8420')).rejects.toThrow(NOT_IN_SHELL);
    await expect(openFolderDialog()).resolves.toBeNull();
  });
});

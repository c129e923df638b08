import { afterEach, describe, expect, it } from 'vitest';

// Inside the desktop shell, with its answer to get_rendering canned.
Object.defineProperty(window, 'vyreDesktopShell', { value: true });
const { fakeShell } = await import('../native/fakeShell');
const { markPaintingMode } = await import('./paintingMode');

let shell: ReturnType<typeof fakeShell> | undefined;
afterEach(() => shell?.stop());

describe('painting mode', () => {
  it.each([
    [
      'CPU painting without compositing',
      { json: JSON.stringify({ in_use: { path: 'cpu', reason: '' }, setting: 'auto' }) },
      'cpu',
    ],
    [
      'CPU painting on threads',
      { json: JSON.stringify({ in_use: { path: 'cpu-threads', reason: '' }, setting: 'auto' }) },
      undefined,
    ],
    ['GPU', { json: JSON.stringify({ in_use: { path: 'gpu', reason: '' }, setting: 'auto' }) }, undefined],
    ['an older shell without the command', { error: 'unknown command `get_rendering`' }, undefined],
  ])('%s', async (_case, answer, marked) => {
    shell = fakeShell(() => answer);
    const root = document.createElement('div');
    await markPaintingMode(root);
    expect(root.dataset.painting).toBe(marked);
  });
});

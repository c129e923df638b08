import { getRendering, isDesktopShell } from '../native';

/**
 * Marks the page when the window paints it on the CPU without compositing. There an animation of the whole page
 * (the page fade of `ql-page`) repaints all of it in every frame, so the fade is left out (theme/classes.css);
 * where layers are composited, as in a browser or on a GPU, the fade costs a frame nothing and stays.
 */
export async function markPaintingMode(root: HTMLElement = document.documentElement): Promise<void> {
  if (!isDesktopShell) return;
  try {
    if ((await getRendering()).in_use?.path === 'cpu') root.dataset.painting = 'cpu';
  } catch {
    // A shell without the command leaves the page as it is.
  }
}

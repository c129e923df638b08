import { useEffect } from 'react';
import { paletteFor } from './palettes';
import { useUIStore } from './uiStore';

/** Carries the stored theme, accent and density onto the document's root element. Draws nothing. */
export function ThemeApplier() {
  const theme = useUIStore((state) => state.theme);
  const accentColor = useUIStore((state) => state.accentColor);
  const density = useUIStore((state) => state.density);

  useEffect(() => {
    const root = document.documentElement.classList;
    root.remove('dark', 'light');
    root.add(theme);
  }, [theme]);

  useEffect(() => {
    const palette = paletteFor(accentColor);
    if (!palette) return;
    // Inline properties win over both themes' own accent.
    const style = document.documentElement.style;
    style.setProperty('--accent', palette.accent);
    style.setProperty('--accent-2', palette.accent2);
    style.setProperty('--accent-soft', palette.soft);
    style.setProperty('--accent-line', palette.line);
  }, [accentColor]);

  useEffect(() => {
    document.documentElement.dataset.density = density;
  }, [density]);

  return null;
}

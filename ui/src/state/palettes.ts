// The six accent palettes, keyed by the stored accent colour.
export interface AccentPalette {
  name: string;
  accent: string;
  accent2: string;
  soft: string;
  line: string;
}

export const ACCENT_PALETTES: readonly AccentPalette[] = [
  {
    name: 'Indigo',
    accent: '#8b8bf5',
    accent2: '#6d6df0',
    soft: 'rgba(139,139,245,.14)',
    line: 'rgba(139,139,245,.35)',
  },
  { name: 'Blue', accent: '#5b9cf5', accent2: '#3d7de0', soft: 'rgba(91,156,245,.14)', line: 'rgba(91,156,245,.35)' },
  { name: 'Teal', accent: '#4ec9b0', accent2: '#38a88e', soft: 'rgba(78,201,176,.14)', line: 'rgba(78,201,176,.35)' },
  { name: 'Green', accent: '#46b56a', accent2: '#369652', soft: 'rgba(70,181,106,.14)', line: 'rgba(70,181,106,.35)' },
  { name: 'Orange', accent: '#e0a750', accent2: '#c48e35', soft: 'rgba(224,167,80,.14)', line: 'rgba(224,167,80,.35)' },
  { name: 'Rose', accent: '#e06b8b', accent2: '#c44d6d', soft: 'rgba(224,107,139,.14)', line: 'rgba(224,107,139,.35)' },
];

export function paletteFor(accentColor: string): AccentPalette | undefined {
  return ACCENT_PALETTES.find((palette) => palette.accent === accentColor);
}

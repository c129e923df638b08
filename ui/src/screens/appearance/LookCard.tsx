import { card, Icon, Row } from '../../shared';
import { ACCENT_PALETTES, useUIStore, type Theme } from '../../state';

const THEMES: readonly { value: Theme; label: string; icon: string }[] = [
  { value: 'dark', label: 'Dark', icon: 'moon' },
  { value: 'light', label: 'Light', icon: 'sun' },
];

export function LookCard() {
  const { theme, setTheme, accentColor, setAccentColor } = useUIStore();
  return (
    <div style={card}>
      <Row title="Theme" hint="Terminal surface stays dark in both">
        <div role="radiogroup" aria-label="Theme" style={{ display: 'flex', border: '1px solid var(--border-2)', borderRadius: 8, overflow: 'hidden' }}>
          {THEMES.map(({ value, label, icon }) => (
            <button
              key={value}
              type="button"
              role="radio"
              aria-checked={theme === value}
              onClick={() => setTheme(value)}
              style={{
                display: 'inline-flex',
                alignItems: 'center',
                gap: 6,
                padding: '6px 12px',
                border: 'none',
                cursor: 'pointer',
                fontSize: 11.5,
                background: theme === value ? 'var(--accent-soft)' : 'transparent',
                color: theme === value ? 'var(--accent)' : 'var(--text-3)',
              }}
            >
              <Icon name={icon} s={13} />
              {label}
            </button>
          ))}
        </div>
      </Row>
      <Row title="Accent color" hint="Highlights, active states, links">
        <div role="radiogroup" aria-label="Accent color" style={{ display: 'flex', gap: 6 }}>
          {ACCENT_PALETTES.map((palette) => (
            <button
              key={palette.name}
              type="button"
              role="radio"
              aria-checked={accentColor === palette.accent}
              aria-label={palette.name}
              title={palette.name}
              onClick={() => setAccentColor(palette.accent)}
              style={{
                width: 26,
                height: 26,
                borderRadius: 7,
                cursor: 'pointer',
                background: palette.accent,
                border: `2px solid ${accentColor === palette.accent ? 'var(--text-hi)' : 'transparent'}`,
              }}
            />
          ))}
        </div>
      </Row>
    </div>
  );
}

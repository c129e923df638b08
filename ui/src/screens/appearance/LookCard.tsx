import type { CSSProperties } from 'react';
import { Icon, moveFocusWithArrows, Row, rovingTabIndex } from '../../shared';
import { ACCENT_PALETTES, useUIStore, type Theme } from '../../state';
import './appearance.css';

const THEMES: readonly { value: Theme; label: string; icon: string }[] = [
  { value: 'dark', label: 'Dark', icon: 'moon' },
  { value: 'light', label: 'Light', icon: 'sun' },
];

export function LookCard() {
  const { theme, setTheme, accentColor, setAccentColor } = useUIStore();
  return (
    <div className="ql-card">
      <Row title="Theme" hint="Terminal surface stays dark in both">
        <div
          role="radiogroup"
          aria-label="Theme"
          className="look-card-themes"
          onKeyDown={(event) => moveFocusWithArrows(event, '[role=radio]', 'both', true)}
        >
          {THEMES.map(({ value, label, icon }) => (
            <button
              key={value}
              type="button"
              role="radio"
              aria-checked={theme === value}
              tabIndex={rovingTabIndex(theme === value)}
              className="look-card-theme"
              onClick={() => setTheme(value)}
            >
              <Icon name={icon} s={13} />
              {label}
            </button>
          ))}
        </div>
      </Row>
      <Row title="Accent color" hint="Highlights, active states, links">
        <div
          role="radiogroup"
          aria-label="Accent color"
          className="look-card-accents"
          onKeyDown={(event) => moveFocusWithArrows(event, '[role=radio]', 'both', true)}
        >
          {ACCENT_PALETTES.map((palette) => (
            <button
              key={palette.name}
              type="button"
              role="radio"
              aria-checked={accentColor === palette.accent}
              tabIndex={rovingTabIndex(accentColor === palette.accent)}
              aria-label={palette.name}
              title={palette.name}
              className="look-card-swatch"
              style={{ '--swatch': palette.accent } as CSSProperties}
              onClick={() => setAccentColor(palette.accent)}
            />
          ))}
        </div>
      </Row>
    </div>
  );
}

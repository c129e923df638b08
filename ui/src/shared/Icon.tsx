import type { CSSProperties } from 'react';
import { ICONS } from './icons';

interface IconProps {
  name: string;
  /** Size in pixels. */
  s?: number;
  /** Stroke width. */
  sw?: number;
  style?: CSSProperties;
  className?: string;
}

/** A line icon by name; an unknown name draws an empty square of the same size. */
export function Icon({ name, s = 16, sw = 1.6, style, className }: IconProps) {
  return (
    <svg
      width={s}
      height={s}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={sw}
      strokeLinecap="round"
      strokeLinejoin="round"
      style={{ flex: 'none', ...style }}
      className={className}
      aria-hidden="true"
      data-icon={name}
    >
      {ICONS[name]}
    </svg>
  );
}

import type { CSSProperties } from 'react';
import { ICONS } from './icons';
import './Icon.css';

interface IconProps {
  name: string;
  /** Size in pixels. */
  s?: number;
  /** Stroke width. */
  sw?: number;
  /** Looks computed at run time, such as a colour chosen from data. */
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
      style={style}
      className={className ? `ql-icon ${className}` : 'ql-icon'}
      aria-hidden="true"
      data-icon={name}
    >
      {ICONS[name]}
    </svg>
  );
}

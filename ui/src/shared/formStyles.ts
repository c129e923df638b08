import type { CSSProperties } from 'react';

// Shared looks of the settings and locations forms.

export const card: CSSProperties = {
  background: 'var(--panel)',
  border: '1px solid var(--border)',
  borderRadius: 11,
};

export const mono: CSSProperties = { fontFamily: 'var(--font-mono)' };

export const inputStyle: CSSProperties = {
  background: 'var(--bg)',
  border: '1px solid var(--border)',
  borderRadius: 8,
  padding: '6px 10px',
  color: 'var(--text)',
  fontSize: 11.5,
  fontFamily: 'var(--font-mono)',
  outline: 'none',
};

export const selectStyle: CSSProperties = { ...inputStyle, cursor: 'pointer' };

/** A bare button: no background, border or padding. */
export const btn: CSSProperties = {
  background: 'none',
  border: 'none',
  padding: 0,
  color: 'var(--text-3)',
  cursor: 'pointer',
};

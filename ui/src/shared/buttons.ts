import type { CSSProperties } from 'react';

/** The filled accent button of a card's main action. */
export const primaryButton: CSSProperties = {
  display: 'inline-flex',
  alignItems: 'center',
  justifyContent: 'center',
  gap: 8,
  padding: '9px 18px',
  borderRadius: 9,
  border: 'none',
  background: 'var(--accent)',
  color: '#fff',
  fontSize: 13,
  fontWeight: 600,
  cursor: 'pointer',
};

/** The outlined button beside it: back, cancel. */
export const secondaryButton: CSSProperties = {
  ...primaryButton,
  background: 'transparent',
  color: 'var(--text-2)',
  border: '1px solid var(--border-2)',
};

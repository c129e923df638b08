import type { CSSProperties } from 'react';

/** The large centred card of the first-run screens: sign-in, sign-up and the setup wizard. */
export const onboardingCard: CSSProperties = {
  width: '100%',
  maxWidth: 540,
  boxSizing: 'border-box',
  background: 'var(--panel)',
  border: '1px solid var(--border)',
  borderRadius: 16,
  padding: '40px 48px',
  boxShadow: '0 24px 64px rgba(0, 0, 0, 0.28), 0 4px 16px rgba(0, 0, 0, 0.16)',
};

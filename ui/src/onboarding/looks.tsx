import type { CSSProperties, ReactNode } from 'react';

// Looks shared by the sign-in card and the setup wizard, the two screens a new user meets first.

/** The large centred card of the first-run screens. */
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

/** The program's mark: a white lower-case v on the indigo gradient. */
export function BrandTile({ size }: { size: number }) {
  return (
    <div
      aria-hidden
      style={{
        width: size,
        height: size,
        flex: 'none',
        borderRadius: Math.round(size * 0.28),
        background: 'linear-gradient(135deg, #7e7ef5, #4f46c9)',
        color: '#fff',
        display: 'grid',
        placeItems: 'center',
        fontWeight: 700,
        fontSize: Math.round(size * 0.5),
        lineHeight: 1,
      }}
    >
      v
    </div>
  );
}

/** An accent arc turning once every 0.8 s. */
export function Spinner({ size }: { size: number }) {
  return (
    <span
      role="progressbar"
      style={{
        display: 'inline-block',
        width: size,
        height: size,
        boxSizing: 'border-box',
        borderRadius: '50%',
        border: `${Math.max(2, Math.round(size / 10))}px solid var(--border-2)`,
        borderTopColor: 'var(--accent)',
        animation: 'spin 0.8s linear infinite',
      }}
    />
  );
}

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

export const secondaryButton: CSSProperties = {
  ...primaryButton,
  background: 'transparent',
  color: 'var(--text-2)',
  border: '1px solid var(--border-2)',
};

const tones = {
  ok: { color: 'var(--ok)', background: 'var(--ok-soft)' },
  warn: { color: 'var(--warn)', background: 'var(--warn-soft)' },
  bad: { color: 'var(--bad)', background: 'var(--bad-soft)' },
} as const;

/** A tinted message box. */
export function NoticeBox({ tone, children }: { tone: keyof typeof tones; children: ReactNode }) {
  const { color, background } = tones[tone];
  return (
    <div
      role={tone === 'bad' ? 'alert' : 'status'}
      style={{
        display: 'flex',
        gap: 10,
        alignItems: 'flex-start',
        padding: '12px 14px',
        borderRadius: 10,
        border: `1px solid ${color}`,
        background,
        color,
        fontSize: 12.5,
        lineHeight: 1.5,
      }}
    >
      {children}
    </div>
  );
}

import type { CSSProperties, ReactNode } from 'react';
import { primaryButton } from './looks';

// Looks shared by the steps of the setup wizard.

export const stepTitle: CSSProperties = { margin: 0, fontSize: 22, fontWeight: 700, color: 'var(--text-hi)' };

export const bodyText: CSSProperties = { margin: 0, fontSize: 13, lineHeight: 1.6, color: 'var(--text-2)' };

/** A primary button that fades to 0.4 while it cannot be used. */
export function primaryButtonFor(enabled: boolean): CSSProperties {
  return { ...primaryButton, opacity: enabled ? 1 : 0.4, cursor: enabled ? 'pointer' : 'default' };
}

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

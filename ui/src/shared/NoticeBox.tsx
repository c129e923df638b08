import type { ReactNode } from 'react';

const tones = {
  ok: { color: 'var(--ok)', background: 'var(--ok-soft)' },
  warn: { color: 'var(--warn)', background: 'var(--warn-soft)' },
  bad: { color: 'var(--bad)', background: 'var(--bad-soft)' },
} as const;

/** A tinted message box; a bad one is announced as an alert, the others as a status. */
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

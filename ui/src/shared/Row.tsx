import type { ReactNode } from 'react';

interface RowProps {
  title: string;
  hint?: string;
  children?: ReactNode;
}

/** One settings row: title and optional hint on the left, its controls on the right. */
export function Row({ title, hint, children }: RowProps) {
  return (
    <div style={{ display: 'flex', alignItems: 'center', gap: 16, padding: '14px 16px', borderBottom: '1px solid var(--border)' }}>
      <div style={{ flex: 1, minWidth: 0 }}>
        <div style={{ fontSize: 12.5, fontWeight: 600, color: 'var(--text-hi)' }}>{title}</div>
        {hint && <div style={{ marginTop: 2, fontSize: 10.5, color: 'var(--text-3)' }}>{hint}</div>}
      </div>
      <div style={{ display: 'flex', alignItems: 'center', gap: 8 }}>{children}</div>
    </div>
  );
}

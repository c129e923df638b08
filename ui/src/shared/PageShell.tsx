import type { ReactNode } from 'react';

interface PageShellProps {
  title: string;
  description?: string;
  maxWidth?: number;
  children?: ReactNode;
}

/** The scrolling page body every screen sits in: title, optional description, content. */
export function PageShell({ title, description, maxWidth = 900, children }: PageShellProps) {
  return (
    <div className="ql-scroll" style={{ flex: 1, height: '100%', padding: '24px 32px' }}>
      <div style={{ maxWidth, margin: '0 auto' }}>
        <h1 style={{ margin: '0 0 4px', fontSize: 16, fontWeight: 700, color: 'var(--text-hi)' }}>
          {title}
        </h1>
        {description && <p style={{ margin: '0 0 20px', fontSize: 11.5, color: 'var(--text-3)' }}>{description}</p>}
        {children}
      </div>
    </div>
  );
}

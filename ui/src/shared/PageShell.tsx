import type { ReactNode } from 'react';
import './PageShell.css';

interface PageShellProps {
  title: string;
  description?: string;
  maxWidth?: number;
  children?: ReactNode;
}

/** The scrolling page body every screen sits in: title, optional description, content. */
export function PageShell({ title, description, maxWidth = 900, children }: PageShellProps) {
  return (
    <div className="ql-scroll ql-page-shell">
      <div className="ql-page-shell-body" style={{ maxWidth }}>
        <h1 className="ql-page-shell-title">{title}</h1>
        {description && <p className="ql-page-shell-description">{description}</p>}
        {children}
      </div>
    </div>
  );
}

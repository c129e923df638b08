import type { ReactNode } from 'react';
import './Row.css';

interface RowProps {
  title: string;
  hint?: string;
  children?: ReactNode;
}

/** One settings row: title and optional hint on the left, its controls on the right. */
export function Row({ title, hint, children }: RowProps) {
  return (
    <div className="ql-row">
      <div className="ql-row-text">
        <div className="ql-row-title">{title}</div>
        {hint && <div className="ql-row-hint">{hint}</div>}
      </div>
      <div className="ql-row-controls">{children}</div>
    </div>
  );
}

import type { ReactNode } from 'react';
import './NoticeBox.css';

/** A tinted message box; a bad one is announced as an alert, the others as a status. */
export function NoticeBox({ tone, children }: { tone: 'ok' | 'warn' | 'bad'; children: ReactNode }) {
  return (
    <div role={tone === 'bad' ? 'alert' : 'status'} className={`ql-notice-box ${tone}`}>
      {children}
    </div>
  );
}

import type { ReactNode } from 'react';
import { NoticeBox, Spinner } from '../../../shared';

interface StepCardProps {
  title: string;
  subtitle: string;
  /** While set, the step shows only a spinner and this text. */
  waiting?: string | null;
  children: ReactNode;
  buttons?: ReactNode;
}

/** A wizard step: title, sub-title, its body and its buttons at the bottom. */
export function StepCard({ title, subtitle, waiting, children, buttons }: StepCardProps) {
  if (waiting) {
    return (
      <div className="ws-card ws-waiting">
        <Spinner size={28} />
        <div>{waiting}</div>
      </div>
    );
  }
  return (
    <div className="ws-card">
      <h2 className="ws-card-title">{title}</h2>
      <p className="ws-card-subtitle">{subtitle}</p>
      {children}
      {buttons && <div className="ws-card-buttons">{buttons}</div>}
    </div>
  );
}

/** The red box of a step's failed request. */
export function ErrorBox({ message }: { message: string }) {
  return message ? (
    <div className="ws-gap">
      <NoticeBox tone="bad">{message}</NoticeBox>
    </div>
  ) : null;
}

/** The green note after an AI draft: "Generated with <cli>" and what to do next. */
export function GeneratedNote({ cli, rest }: { cli: string; rest: string }) {
  return (
    <div className="ws-gap">
      <NoticeBox tone="ok">
        <span>
          Generated with {cli}
          {rest}
        </span>
      </NoticeBox>
    </div>
  );
}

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

interface StepButtonsProps {
  onBack: () => void;
  /** What both Skip and the main button do; a step's own fields decide whether the main one may. */
  onNext: () => void;
  nextLabel?: string;
  nextDisabled?: boolean;
  /** Both Skip and the main button wait while the step's request runs. */
  busy?: boolean;
}

/** The foot of a wizard step: Back on the left; Skip and the main button on the right. */
export function StepButtons({
  onBack,
  onNext,
  nextLabel = 'Continue',
  nextDisabled = false,
  busy = false,
}: StepButtonsProps) {
  return (
    <>
      <button type="button" className="ql-button-secondary" onClick={onBack}>
        Back
      </button>
      <span className="ws-spacer" />
      <button type="button" className="ql-button-secondary" disabled={busy} onClick={onNext}>
        Skip
      </button>
      <button type="button" className="ql-button-primary" disabled={busy || nextDisabled} onClick={onNext}>
        {nextLabel}
      </button>
    </>
  );
}

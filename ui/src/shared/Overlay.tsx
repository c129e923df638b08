import { useEffect, type ReactNode } from 'react';
import './Overlay.css';

interface OverlayProps {
  /** Called when the user presses the backdrop or Escape. */
  onDismiss: () => void;
  label: string;
  /**
   * Dims without blurring. A blurred backdrop is filtered again at every frame the dialog draws, which costs a
   * software-drawn window over a hundred milliseconds: a dialog that changes at every keystroke does without.
   */
  plain?: boolean;
  children: ReactNode;
}

/**
 * A dimmed, blurred backdrop over the window holding one panel, as dialogs use it. A press on the backdrop (not
 * on the panel) and the Escape key dismiss it.
 */
export function Overlay({ onDismiss, label, plain = false, children }: OverlayProps) {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') onDismiss();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [onDismiss]);

  return (
    <div
      className={plain ? 'ql-overlay ql-overlay-plain' : 'ql-overlay'}
      role="dialog"
      aria-modal="true"
      aria-label={label}
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onDismiss();
      }}
    >
      {children}
    </div>
  );
}

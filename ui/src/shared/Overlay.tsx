import { useEffect, type ReactNode } from 'react';
import './Overlay.css';

interface OverlayProps {
  /** Called when the user presses the backdrop or Escape. */
  onDismiss: () => void;
  label: string;
  children: ReactNode;
}

/**
 * A dimmed, blurred backdrop over the window holding one panel, as dialogs use it. A press on the backdrop (not
 * on the panel) and the Escape key dismiss it.
 */
export function Overlay({ onDismiss, label, children }: OverlayProps) {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') onDismiss();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [onDismiss]);

  return (
    <div
      className="ql-overlay"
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

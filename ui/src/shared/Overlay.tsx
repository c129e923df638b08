import { useRef, type ReactNode } from 'react';
import { useLayer } from './layers';
import './Overlay.css';

interface OverlayProps {
  /** Called when the user presses the backdrop or Escape while this is the topmost layer. */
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
 * A dimmed, blurred backdrop over the window holding one panel, as dialogs use it: a modal layer (focus moved in,
 * kept in, and returned on closing). A press on the backdrop (not on the panel) and the Escape key dismiss it.
 */
export function Overlay({ onDismiss, label, plain = false, children }: OverlayProps) {
  const own = useRef<HTMLDivElement>(null);
  useLayer(own, onDismiss, true);

  return (
    <div
      ref={own}
      className={plain ? 'ql-overlay ql-overlay-plain' : 'ql-overlay'}
      role="dialog"
      aria-modal="true"
      aria-label={label}
      tabIndex={-1}
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onDismiss();
      }}
    >
      {children}
    </div>
  );
}

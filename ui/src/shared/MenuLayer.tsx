import { useRef, type ReactNode } from 'react';
import { moveFocusWithArrows } from './arrowKeys';
import { useLayer } from './layers';

interface MenuLayerProps {
  className: string;
  label: string;
  /** The panel is the menu itself, rather than holding a search field above one. */
  asMenu?: boolean;
  onClose: () => void;
  children: ReactNode;
}

/**
 * An open menu: a layer that takes the focus (its search field, or its first item), closes on Escape or when the
 * focus moves on, and moves between its items with the arrows.
 */
export function MenuLayer({ className, label, asMenu = true, onClose, children }: MenuLayerProps) {
  const own = useRef<HTMLDivElement>(null);
  useLayer(own, onClose, false);
  return (
    <div
      ref={own}
      className={className}
      role={asMenu ? 'menu' : undefined}
      aria-label={asMenu ? label : undefined}
      onKeyDown={(event) => moveFocusWithArrows(event, '[role^=menuitem]', 'vertical')}
    >
      {children}
    </div>
  );
}

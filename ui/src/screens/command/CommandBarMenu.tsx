import { useEffect, useRef, type ReactNode, type RefObject } from 'react';
import { Icon, moveFocusWithArrows, useLayer } from '../../shared';
import './CommandBar.css';
import './CommandBarMenu.css';

// What the command bar's pickers share: the button that opens a menu, the menu's entries, and closing on a
// press elsewhere.

/** Calls `onOutside` for a mouse press outside `area` while `active`. */
export function useOutsidePress(area: RefObject<HTMLElement | null>, active: boolean, onOutside: () => void) {
  useEffect(() => {
    if (!active) return;
    const onPress = (event: MouseEvent) => {
      if (!area.current?.contains(event.target as Node)) onOutside();
    };
    document.addEventListener('mousedown', onPress);
    return () => document.removeEventListener('mousedown', onPress);
  }, [area, active, onOutside]);
}

/**
 * The open menu under a picker's button: a layer that takes the focus (its search field, or the first item), closes
 * on Escape or when the focus moves on, and moves between its items with the arrows.
 */
export function MenuPanel({
  className,
  label,
  asMenu,
  onClose,
  children,
}: {
  className: string;
  label: string;
  /** The panel is the menu itself, rather than holding a search field above one. */
  asMenu: boolean;
  onClose: () => void;
  children: ReactNode;
}) {
  const panel = useRef<HTMLDivElement>(null);
  useLayer(panel, onClose, false);
  return (
    <div
      ref={panel}
      className={className}
      role={asMenu ? 'menu' : undefined}
      aria-label={asMenu ? label : undefined}
      onKeyDown={(event) => moveFocusWithArrows(event, '[role=menuitemradio]', 'vertical')}
    >
      {children}
    </div>
  );
}

/** A picker's button: its icon, the current choice and a chevron; it opens and closes the menu under it. */
export function MenuButton({
  icon,
  open,
  onClick,
  children,
}: {
  icon: string;
  open: boolean;
  onClick: () => void;
  children: ReactNode;
}) {
  return (
    <button type="button" className="command-bar-button" aria-haspopup="menu" aria-expanded={open} onClick={onClick}>
      <Icon name={icon} s={13} />
      <span>{children}</span>
      <Icon name="chevD" s={12} />
    </button>
  );
}

export function MenuItem({
  icon,
  iconClass,
  current,
  onChoose,
  children,
}: {
  icon: string;
  iconClass?: string;
  current: boolean;
  onChoose: () => void;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      role="menuitemradio"
      aria-checked={current}
      className={`command-bar-item${current ? ' current' : ''}`}
      onClick={onChoose}
    >
      <Icon name={icon} s={13} className={iconClass} />
      <span className="command-bar-item-name">{children}</span>
      {current && <Icon name="check" s={12} />}
    </button>
  );
}

import { useEffect, type ReactNode, type RefObject } from 'react';
import { Icon } from '../../shared';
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

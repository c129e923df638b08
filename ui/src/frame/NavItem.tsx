import { Link, useLocation } from 'react-router';
import { Icon } from '../shared';
import { isActivePath } from './isActivePath';

interface NavItemProps {
  route: string;
  icon: string;
  label: string;
}

export function NavItem({ route, icon, label }: NavItemProps) {
  const active = isActivePath(useLocation().pathname, route);
  return (
    <Link
      to={route}
      className={active ? 'rail-item active' : 'rail-item'}
      aria-label={label}
      aria-current={active ? 'page' : undefined}
    >
      <Icon name={icon} s={19} />
      <span className="tip">{label}</span>
    </Link>
  );
}

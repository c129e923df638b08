import type { ReactNode } from 'react';
import { Icon } from '../../shared';
import './SidePanel.css';

interface SidePanelProps {
  side: 'left' | 'right';
  /** Shown written vertically while collapsed, and names the panel for assistive technology. */
  name: string;
  collapsed: boolean;
  onExpand: () => void;
  children: ReactNode;
}

/**
 * The frame of a command-centre side column: open at full width, or collapsed to a narrow rail with only an
 * expand button and the column's name. The content stays mounted while collapsed, so what was typed into it
 * survives a collapse.
 */
export function SidePanel({ side, name, collapsed, onExpand, children }: SidePanelProps) {
  return (
    <aside className={`side-panel side-panel--${side}${collapsed ? ' side-panel--collapsed' : ''}`} aria-label={name}>
      {collapsed && (
        <div className="side-panel__rail">
          <button
            type="button"
            className="side-panel__expand"
            title="Expand"
            aria-label={`Expand ${name}`}
            onClick={onExpand}
          >
            <Icon name={side === 'left' ? 'panelL' : 'panelR'} s={15} />
          </button>
          <span className="side-panel__name">{name}</span>
        </div>
      )}
      <div className="side-panel__content" hidden={collapsed}>
        {children}
      </div>
    </aside>
  );
}

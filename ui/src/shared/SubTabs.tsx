import { moveFocusWithArrows, rovingTabIndex } from './arrowKeys';
import './SubTabs.css';

export interface SubTab<K extends string> {
  key: K;
  label: string;
}

interface SubTabsProps<K extends string> {
  tabs: readonly SubTab<K>[];
  active: K;
  onChange: (key: K) => void;
  /** Names the row for assistive technology. */
  label?: string;
  /** Classes added to the row's and to each tab's, for a row that is drawn smaller or tighter where it sits. */
  className?: string;
  tabClassName?: string;
}

/** A row of text tabs over a hairline; the active one is underlined in the accent. Arrows, Home and End switch. */
export function SubTabs<K extends string>({ tabs, active, onChange, label, className, tabClassName }: SubTabsProps<K>) {
  const tabClass = tabClassName ? `subtab ${tabClassName}` : 'subtab';
  return (
    <div
      className={className ? `subtabs ${className}` : 'subtabs'}
      role="tablist"
      aria-label={label}
      onKeyDown={(event) => moveFocusWithArrows(event, '[role=tab]', 'horizontal', true)}
    >
      {tabs.map((tab) => (
        <button
          key={tab.key}
          type="button"
          role="tab"
          aria-selected={tab.key === active}
          tabIndex={rovingTabIndex(tab.key === active)}
          className={tab.key === active ? `${tabClass} active` : tabClass}
          onClick={() => onChange(tab.key)}
        >
          {tab.label}
        </button>
      ))}
    </div>
  );
}

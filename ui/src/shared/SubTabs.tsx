import './SubTabs.css';

export interface SubTab<K extends string> {
  key: K;
  label: string;
}

interface SubTabsProps<K extends string> {
  tabs: readonly SubTab<K>[];
  active: K;
  onChange: (key: K) => void;
}

/** A row of text tabs over a hairline; the active one is underlined in the accent. */
export function SubTabs<K extends string>({ tabs, active, onChange }: SubTabsProps<K>) {
  return (
    <div className="subtabs" role="tablist">
      {tabs.map((tab) => (
        <button
          key={tab.key}
          type="button"
          role="tab"
          aria-selected={tab.key === active}
          className={tab.key === active ? 'subtab active' : 'subtab'}
          onClick={() => onChange(tab.key)}
        >
          {tab.label}
        </button>
      ))}
    </div>
  );
}

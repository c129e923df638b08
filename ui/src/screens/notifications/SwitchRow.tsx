import { Icon, Toggle } from '../../shared';

interface SwitchRowProps {
  icon: string;
  title: string;
  hint: string;
  on: boolean;
  onChange: (on: boolean) => void;
  /** Draws the line that separates it from the row above. */
  ruled?: boolean;
}

/** A row of the notification settings: icon, title over hint, and a switch. */
export function SwitchRow({ icon, title, hint, on, onChange, ruled = false }: SwitchRowProps) {
  return (
    <div style={{ display: 'flex', alignItems: 'center', gap: 12, padding: '14px 16px', borderTop: ruled ? '1px solid var(--border)' : 'none' }}>
      <span style={{ display: 'inline-flex', color: 'var(--text-3)' }}>
        <Icon name={icon} s={16} />
      </span>
      <div style={{ flex: 1, minWidth: 0 }}>
        <div style={{ fontSize: 12.5, fontWeight: 600, color: 'var(--text-hi)' }}>{title}</div>
        <div style={{ marginTop: 2, fontSize: 10.5, color: 'var(--text-3)' }}>{hint}</div>
      </div>
      <Toggle on={on} label={title} onChange={onChange} />
    </div>
  );
}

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
    <div className={ruled ? 'switch-row is-ruled' : 'switch-row'}>
      <span className="switch-row-icon">
        <Icon name={icon} s={16} />
      </span>
      <div className="switch-row-text">
        <div className="switch-row-title">{title}</div>
        <div className="switch-row-hint">{hint}</div>
      </div>
      <Toggle on={on} label={title} onChange={onChange} />
    </div>
  );
}

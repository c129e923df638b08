/** The on/off switch of the settings pages. */
export function Toggle({ on, label, onChange }: { on: boolean; label: string; onChange: (on: boolean) => void }) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={on}
      aria-label={label}
      className={on ? 'ql-toggle on' : 'ql-toggle'}
      onClick={() => onChange(!on)}
    />
  );
}

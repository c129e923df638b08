import './Spinner.css';

/** An accent arc turning once every 0.8 s. */
export function Spinner({ size }: { size: number }) {
  return (
    <span
      role="progressbar"
      className="ql-spinner"
      style={{ width: size, height: size, borderWidth: Math.max(2, Math.round(size / 10)) }}
    />
  );
}

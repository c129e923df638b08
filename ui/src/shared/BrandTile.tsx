import './BrandTile.css';

/** The program's mark: a white lower-case v on the indigo gradient. */
export function BrandTile({ size }: { size: number }) {
  return (
    <div
      aria-hidden
      className="ql-brand-tile"
      style={{ width: size, height: size, borderRadius: Math.round(size * 0.28), fontSize: Math.round(size * 0.5) }}
    >
      v
    </div>
  );
}

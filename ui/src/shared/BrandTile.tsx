/** The program's mark: a white lower-case v on the indigo gradient. */
export function BrandTile({ size }: { size: number }) {
  return (
    <div
      aria-hidden
      style={{
        width: size,
        height: size,
        flex: 'none',
        borderRadius: Math.round(size * 0.28),
        background: 'linear-gradient(135deg, #7e7ef5, #4f46c9)',
        color: '#fff',
        display: 'grid',
        placeItems: 'center',
        fontWeight: 700,
        fontSize: Math.round(size * 0.5),
        lineHeight: 1,
      }}
    >
      v
    </div>
  );
}

/** The small coloured dot and word that say whether the internet is reachable. */
export function ConnectivityLabel({ online }: { online: boolean }) {
  const colour = online ? 'var(--ok)' : 'var(--bad)';
  return (
    <span data-testid="connectivity" style={{ display: 'inline-flex', alignItems: 'center', gap: 5, fontSize: 10, color: colour }}>
      <span style={{ width: 6, height: 6, borderRadius: '50%', background: colour }} />
      {online ? 'Online' : 'Offline'}
    </span>
  );
}

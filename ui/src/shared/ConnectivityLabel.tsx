import './ConnectivityLabel.css';

/** The small coloured dot and word that say whether the internet is reachable. */
export function ConnectivityLabel({ online }: { online: boolean }) {
  return (
    <span data-testid="connectivity" className={online ? 'ql-connectivity is-online' : 'ql-connectivity'}>
      <span className="ql-connectivity-dot" />
      {online ? 'Online' : 'Offline'}
    </span>
  );
}

import './ConnectivityLabel.css';

/**
 * The small coloured dot and word that say whether the internet is reachable; when the page's service is reached
 * through an SSH tunnel that is down, they say so instead (with the reason as the tooltip), since that is then
 * what cuts the page off.
 */
export function ConnectivityLabel({
  online,
  tunnelTrouble = null,
}: {
  online: boolean;
  tunnelTrouble?: string | null;
}) {
  if (tunnelTrouble !== null) {
    return (
      <span data-testid="connectivity" className="ql-connectivity" title={tunnelTrouble}>
        <span className="ql-connectivity-dot" />
        SSH tunnel down
      </span>
    );
  }
  return (
    <span data-testid="connectivity" className={online ? 'ql-connectivity is-online' : 'ql-connectivity'}>
      <span className="ql-connectivity-dot" />
      {online ? 'Online' : 'Offline'}
    </span>
  );
}

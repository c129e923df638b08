import { useModeTunnelTrouble, useOnline } from '../api';
import { ConnectivityLabel } from '../shared';

/** The connectivity label, kept current by its own probes: the internet, and the service's SSH tunnel if it has one. */
export function ConnectivityIndicator() {
  return <ConnectivityLabel online={useOnline()} tunnelTrouble={useModeTunnelTrouble()} />;
}

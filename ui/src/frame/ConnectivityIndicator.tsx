import { useOnline } from '../api';
import { ConnectivityLabel } from '../shared';

/** The connectivity label, kept current by its own probe. */
export function ConnectivityIndicator() {
  return <ConnectivityLabel online={useOnline()} />;
}

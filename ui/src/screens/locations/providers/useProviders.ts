import { useEffect, useState } from 'react';
import { getProviders, type Provider } from '../../../api';
import { detectDependencies, detectRemoteDeps, getMode, isDesktopShell } from '../../../native';
import { builtInProviders, remoteHostOf } from './providerList';

export interface ProviderLocation {
  /** The remote host, or null for this machine. */
  host: string | null;
}

/** Inside the shell: the tools of the connection mode's location; outside it: the service's provider list. */
async function loadProviders(): Promise<{ providers: Provider[]; location: ProviderLocation | null }> {
  if (!isDesktopShell) return { providers: await getProviders(), location: null };
  const host = remoteHostOf(await getMode());
  const report: unknown = host ? JSON.parse(await detectRemoteDeps(host)) : await detectDependencies();
  return {
    providers: builtInProviders(typeof report === 'object' && report !== null ? report : {}),
    location: { host },
  };
}

/** Every provider keeps a default model: "auto" when the entry has none. */
const withDefaultModel = (provider: Provider): Provider => ({
  ...provider,
  default_model: provider.default_model || 'auto',
});

/** The providers of the current location while the tab is shown; a failure leaves the list empty. */
export function useProviders() {
  const [providers, setProviders] = useState<Provider[]>([]);
  const [location, setLocation] = useState<ProviderLocation | null>(null);
  useEffect(() => {
    let current = true;
    loadProviders().then(
      (loaded) => {
        if (!current) return;
        setProviders(loaded.providers.map(withDefaultModel));
        setLocation(loaded.location);
      },
      () => {},
    );
    return () => {
      current = false;
    };
  }, []);
  return { providers, setProviders, location };
}

import { useEffect, useState } from 'react';
import { detectDependencies, isDesktopShell, type DependencyReport } from '../../native';
import { availableProviders, type Provider } from './providerCatalogue';

/**
 * Providers offered for new steps. Inside the desktop shell the machine's tools are checked each time the caller
 * mounts; outside it, or until the check answers, or when it fails, every provider is offered.
 */
export function useAvailableProviders(): Provider[] {
  const [report, setReport] = useState<DependencyReport | null>(null);
  useEffect(() => {
    if (!isDesktopShell) return;
    let current = true;
    detectDependencies().then(
      (found) => current && setReport(found),
      () => undefined,
    );
    return () => {
      current = false;
    };
  }, []);
  return availableProviders(report);
}

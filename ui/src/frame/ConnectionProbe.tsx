import { useEffect, useState } from 'react';
import { getMode, isDesktopShell, type AppMode } from '../native';

// A first screen that proves the chain from the page through the shell to the mode file.
export function ConnectionProbe() {
  const [mode, setMode] = useState<AppMode | null>(null);
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    getMode().then(setMode, (reason: unknown) => setError(reason instanceof Error ? reason.message : String(reason)));
  }, []);

  return (
    <main style={{ fontFamily: 'system-ui, sans-serif', padding: 32 }}>
      <h1>Quenlor Vyre</h1>
      <p data-testid="shell">{isDesktopShell ? 'Running in the desktop shell' : 'Running in a browser'}</p>
      <p data-testid="path">{window.location.pathname}</p>
      {mode && (
        <p>
          API URL: <span data-testid="api-url">{mode.api_url}</span> ({mode.mode})
        </p>
      )}
      {error && <p data-testid="mode-error">{error}</p>}
      <p>
        <a data-testid="external-link" href="https://example.org/" target="_blank" rel="noreferrer">
          example.org
        </a>
      </p>
    </main>
  );
}

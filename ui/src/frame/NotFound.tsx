import { useEffect } from 'react';

export const NOT_FOUND_TITLE = '404: This page could not be found.';

export function NotFound() {
  useEffect(() => {
    const previous = document.title;
    document.title = NOT_FOUND_TITLE;
    return () => {
      document.title = previous;
    };
  }, []);

  return (
    <div style={{ display: 'flex', alignItems: 'center', justifyContent: 'center', gap: 20, height: '100%' }}>
      <h1 style={{ margin: 0, paddingRight: 20, borderRight: '1px solid var(--border-2)', fontSize: 24, fontWeight: 600, color: 'var(--text-hi)' }}>
        404
      </h1>
      <h2 style={{ margin: 0, fontSize: 14, fontWeight: 400 }}>This page could not be found.</h2>
    </div>
  );
}

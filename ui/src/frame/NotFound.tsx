import { useEffect } from 'react';
import './NotFound.css';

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
    <main className="not-found">
      <h1 className="not-found-code">404</h1>
      <h2 className="not-found-text">This page could not be found.</h2>
    </main>
  );
}

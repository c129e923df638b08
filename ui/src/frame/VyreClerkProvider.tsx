import type { ReactNode } from 'react';

/** The place of a sign-in provider around the app. Sign-in runs through the desktop shell, so it adds nothing. */
export function VyreClerkProvider({ children }: { children: ReactNode }) {
  return children;
}

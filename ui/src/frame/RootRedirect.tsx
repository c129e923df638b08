import { useEffect, useState } from 'react';
import { Navigate } from 'react-router';
import { localServiceIsSetUp } from '../api';
import { signedInHome } from '../shared';
import { useAuthStore, useHydrated } from '../state';

/**
 * The root route: sends the user to sign in, to setup or to work. A local service that reports an identity
 * proves this machine was set up, even when this interface never recorded it.
 */
export function RootRedirect() {
  const hydrated = useHydrated();
  const [checked, setChecked] = useState(false);
  const clerkUserId = useAuthStore((state) => state.clerkUserId);
  const setupComplete = useAuthStore((state) => state.setupComplete);

  useEffect(() => {
    if (!hydrated) return;
    let live = true;
    void localServiceIsSetUp().then((setUp) => {
      if (setUp) useAuthStore.getState().setSetupComplete(true);
      if (live) setChecked(true);
    });
    return () => {
      live = false;
    };
  }, [hydrated]);

  if (!checked) return null;
  const target = clerkUserId ? signedInHome(setupComplete) : '/login';
  return <Navigate to={target} replace />;
}

import { Navigate } from 'react-router';
import { useAuthStore, useHydrated } from '../../state';
import { SetupWizard } from './SetupWizard';

/** The page at /setup: the wizard for a signed-in user whose setup is not complete, else on to the right place. */
export function SetupScreen() {
  const hydrated = useHydrated();
  const clerkUserId = useAuthStore((state) => state.clerkUserId);
  const setupComplete = useAuthStore((state) => state.setupComplete);
  if (!hydrated) return null;
  if (!clerkUserId) return <Navigate to="/login" replace />;
  if (setupComplete) return <Navigate to="/command" replace />;
  return <SetupWizard />;
}

import { Navigate, useNavigate } from 'react-router';
import { useAuthStore, useHydrated } from '../state';
import { BrowserAuthCard } from './BrowserAuthCard';

/** Where a signed-in user belongs: to work once this machine is set up, else to the setup wizard. */
const homeFor = (setupComplete: boolean) => (setupComplete ? '/command' : '/setup');

/** The sign-in screen; a user who is already signed in goes on at once. */
export function LoginScreen() {
  const hydrated = useHydrated();
  const clerkUserId = useAuthStore((state) => state.clerkUserId);
  const setupComplete = useAuthStore((state) => state.setupComplete);
  const navigate = useNavigate();

  if (!hydrated) return null;
  if (clerkUserId) return <Navigate to={homeFor(setupComplete)} replace />;
  return (
    <BrowserAuthCard
      mode="signin"
      onSuccess={() => navigate(homeFor(useAuthStore.getState().setupComplete), { replace: true })}
    />
  );
}

import { Navigate, useNavigate } from 'react-router';
import { signedInHome } from '../../shared';
import { useAuthStore, useHydrated } from '../../state';
import { BrowserAuthCard } from './BrowserAuthCard';

/** The sign-in screen; a user who is already signed in goes on at once. */
export function LoginScreen() {
  const hydrated = useHydrated();
  const clerkUserId = useAuthStore((state) => state.clerkUserId);
  const setupComplete = useAuthStore((state) => state.setupComplete);
  const navigate = useNavigate();

  if (!hydrated) return null;
  if (clerkUserId) return <Navigate to={signedInHome(setupComplete)} replace />;
  return (
    <BrowserAuthCard
      mode="signin"
      onSuccess={() => navigate(signedInHome(useAuthStore.getState().setupComplete), { replace: true })}
    />
  );
}

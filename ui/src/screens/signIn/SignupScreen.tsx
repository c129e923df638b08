import { Navigate, useNavigate } from 'react-router';
import { useAuthStore, useHydrated } from '../../state';
import { BrowserAuthCard } from './BrowserAuthCard';

/** The sign-up screen. A new account always goes through setup, which itself moves on when there is nothing to do. */
export function SignupScreen() {
  const hydrated = useHydrated();
  const clerkUserId = useAuthStore((state) => state.clerkUserId);
  const navigate = useNavigate();

  if (!hydrated) return null;
  if (clerkUserId) return <Navigate to="/setup" replace />;
  return <BrowserAuthCard mode="signup" onSuccess={() => navigate('/setup', { replace: true })} />;
}

import { useEffect, useRef, useState, type CSSProperties } from 'react';
import { Link } from 'react-router';
import { checkAuthCallback, isDesktopShell, openAuthBrowser, verifySignInToken } from '../../native';
import { BrandTile, btn, Icon, NoticeBox, onboardingCard, primaryButton, secondaryButton } from '../../shared';
import { useAuthStore } from '../../state';
import { profileFromClaims } from './claims';

// Sign-in happens on the sign-in website in the system browser. The shell opens the website and keeps the
// token the website hands back through the program's URL scheme until this card fetches it.

export type AuthMode = 'signin' | 'signup';

interface BrowserAuthCardProps {
  mode: AuthMode;
  /** Called once the user is stored as signed in. */
  onSuccess: () => void;
}

export const INVALID_LINK = 'That sign-in link was invalid. Please try again.';
const POLL_MS = 1000;

/** The website's own sign-in or sign-up page, for when the shell cannot open it (or there is no shell). */
export function signInPageAddress(mode: AuthMode): string {
  const base = (import.meta.env.VITE_SIGNIN_BASE ?? '').replace(/\/+$/, '');
  return `${base}/auth/${mode === 'signup' ? 'sign-up' : 'sign-in'}?desktop=1`;
}

function openSignInPage(mode: AuthMode) {
  window.open(signInPageAddress(mode), '_blank');
}

function isClaims(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

export function BrowserAuthCard({ mode, onSuccess }: BrowserAuthCardProps) {
  const [waiting, setWaiting] = useState(false);
  const [error, setError] = useState('');
  // One token at a time: a token that arrives while another is being verified is dropped.
  const handling = useRef(false);
  const shown = useRef(false);
  const latestOnSuccess = useRef(onSuccess);
  useEffect(() => {
    latestOnSuccess.current = onSuccess;
  });

  useEffect(() => {
    shown.current = true;
    const handle = async (token: string) => {
      handling.current = true;
      let claims: Record<string, unknown>;
      try {
        // No claim is trusted before the shell has checked the token's signature and validity.
        const verified: unknown = await verifySignInToken(token);
        if (!isClaims(verified)) throw new Error('the token carries no claims');
        claims = verified;
      } catch {
        if (!shown.current) return;
        handling.current = false;
        setWaiting(false);
        setError(INVALID_LINK);
        return;
      }
      if (!shown.current) return;
      const profile = profileFromClaims(claims);
      const auth = useAuthStore.getState();
      auth.setClerkToken(token);
      auth.setUserProfile(profile.displayName, profile.imageUrl);
      // Last: a non-empty user id means the sign-in is complete.
      auth.setClerkUserId(profile.userId);
      setWaiting(false);
      latestOnSuccess.current();
    };

    // The shell keeps a token that arrived before this card was shown, so polling starts at once, click or not,
    // and goes on after "Cancel". Nothing times out.
    const timer = isDesktopShell
      ? setInterval(() => {
          checkAuthCallback().then(
            (token) => {
              if (shown.current && token && !handling.current) void handle(token);
            },
            () => {
              // The next poll asks again.
            },
          );
        }, POLL_MS)
      : undefined;
    return () => {
      shown.current = false;
      clearInterval(timer);
    };
  }, []);

  const start = () => {
    setError('');
    if (!isDesktopShell) {
      // No callback can reach a plain browser page, so there is nothing to wait for.
      openSignInPage(mode);
      return;
    }
    setWaiting(true);
    openAuthBrowser(mode).catch(() => openSignInPage(mode));
  };

  const continueAsDeveloper = () => {
    const auth = useAuthStore.getState();
    auth.setUserProfile('Dev User', '');
    auth.setClerkUserId('dev-user');
    onSuccess();
  };

  const signIn = mode === 'signin';
  return (
    <div style={{ ...onboardingCard, maxWidth: 460, padding: '32px 40px' }}>
      <div style={{ display: 'flex', alignItems: 'center', gap: 14, marginBottom: 24 }}>
        <BrandTile size={44} />
        <div>
          <h1 style={{ margin: 0, fontSize: 20, fontWeight: 700, color: 'var(--text-hi)' }}>
            {signIn ? 'Welcome back' : 'Create your account'}
          </h1>
          {signIn && (
            <p style={{ margin: '3px 0 0', fontSize: 12.5, color: 'var(--text-3)' }}>Sign in to your Quenlor Vyre account.</p>
          )}
        </div>
      </div>

      {error && (
        <div style={{ marginBottom: 18 }}>
          <NoticeBox tone="bad">
            <Icon name="warning" s={15} style={{ marginTop: 1 }} />
            {error}
          </NoticeBox>
        </div>
      )}

      {waiting ? (
        <div style={{ display: 'flex', flexDirection: 'column', alignItems: 'center', textAlign: 'center', gap: 12 }}>
          <div style={waitingTile}>
            <Icon name="ext" s={22} />
          </div>
          <div style={{ fontSize: 14, fontWeight: 600, color: 'var(--text-hi)' }}>Waiting for browser...</div>
          <p style={{ margin: 0, fontSize: 12.5, lineHeight: 1.55, color: 'var(--text-2)' }}>
            {`Complete sign-${signIn ? 'in' : 'up'} in your browser.`}
            <br />
            Quenlor Vyre will continue automatically.
          </p>
          <button type="button" style={{ ...secondaryButton, marginTop: 4 }} onClick={() => setWaiting(false)}>
            Cancel
          </button>
        </div>
      ) : (
        <div style={{ display: 'flex', flexDirection: 'column', alignItems: 'center', gap: 12 }}>
          <button type="button" style={{ ...primaryButton, width: '100%', padding: '11px 18px' }} onClick={start}>
            <Icon name="ext" s={15} />
            {signIn ? 'Sign in with browser' : 'Sign up in browser'}
          </button>
          {!isDesktopShell && (
            <button type="button" style={devLink} onClick={continueAsDeveloper}>
              Continue (dev)
            </button>
          )}
        </div>
      )}

      <p style={{ margin: '24px 0 0', textAlign: 'center', fontSize: 12.5, color: 'var(--text-3)' }}>
        {signIn ? 'New here? ' : 'Already have an account? '}
        <Link to={signIn ? '/signup' : '/login'} style={{ color: 'var(--accent)', fontWeight: 600, textDecoration: 'none' }}>
          {signIn ? 'Create account' : 'Sign in'}
        </Link>
      </p>
    </div>
  );
}

const waitingTile: CSSProperties = {
  width: 48,
  height: 48,
  borderRadius: 13,
  display: 'grid',
  placeItems: 'center',
  background: 'var(--accent-soft)',
  color: 'var(--accent)',
};

const devLink: CSSProperties = {
  ...btn,
  fontSize: 11.5,
  textDecoration: 'underline',
};

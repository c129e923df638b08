import { useEffect, useReducer, useRef } from 'react';
import { checkAuthCallback, isDesktopShell, openAuthBrowser, verifySignInToken } from '../../native';
import { useAuthStore } from '../../state';
import { profileFromClaims } from './claims';
import { AUTH_CARD_START, authCardReducer, isClaims, POLL_MS, signInPageAddress, type AuthMode } from './signInRules';

// Sign-in happens on the sign-in website in the system browser. The shell opens the website and keeps the
// token the website hands back through the program's URL scheme until this card fetches it.

function openSignInPage(mode: AuthMode) {
  window.open(signInPageAddress(mode), '_blank');
}

/** The sign-in card's state and work: polling the shell for a token, verifying and storing it, opening the website. */
export function useBrowserAuth(mode: AuthMode, onSuccess: () => void) {
  const [{ waiting, error }, dispatch] = useReducer(authCardReducer, AUTH_CARD_START);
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
        dispatch({ type: 'rejected' });
        return;
      }
      if (!shown.current) return;
      const profile = profileFromClaims(claims);
      const auth = useAuthStore.getState();
      auth.setClerkToken(token);
      auth.setUserProfile(profile.displayName, profile.imageUrl);
      // Last: a non-empty user id means the sign-in is complete.
      auth.setClerkUserId(profile.userId);
      dispatch({ type: 'signed_in' });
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
    // No callback can reach a plain browser page, so there is nothing to wait for there.
    dispatch({ type: 'opened', waits: isDesktopShell });
    if (!isDesktopShell) {
      openSignInPage(mode);
      return;
    }
    openAuthBrowser(mode).catch(() => openSignInPage(mode));
  };

  const continueAsDeveloper = () => {
    const auth = useAuthStore.getState();
    auth.setUserProfile('Dev User', '');
    auth.setClerkUserId('dev-user');
    onSuccess();
  };

  return {
    waiting,
    error,
    start,
    cancel: () => dispatch({ type: 'cancelled' }),
    /** Signing in as the development user, offered only outside the shell. */
    continueAsDeveloper: isDesktopShell ? null : continueAsDeveloper,
  };
}

import { Link } from 'react-router';
import { BrandTile, Icon, NoticeBox } from '../../shared';
import type { AuthMode } from './signInRules';
import { useBrowserAuth } from './useBrowserAuth';
import './BrowserAuthCard.css';

interface BrowserAuthCardProps {
  mode: AuthMode;
  /** Called once the user is stored as signed in. */
  onSuccess: () => void;
}

/** The sign-in or sign-up card: one button that hands over to the browser, and the wait for it to come back. */
export function BrowserAuthCard({ mode, onSuccess }: BrowserAuthCardProps) {
  const { waiting, error, start, cancel, continueAsDeveloper } = useBrowserAuth(mode, onSuccess);
  const signIn = mode === 'signin';
  return (
    <div className="ql-onboarding-card browser-auth-card">
      <div className="browser-auth-header">
        <BrandTile size={44} />
        <div>
          <h1 className="browser-auth-title">{signIn ? 'Welcome back' : 'Create your account'}</h1>
          {signIn && <p className="browser-auth-subtitle">Sign in to your Quenlor Vyre account.</p>}
        </div>
      </div>

      {error && (
        <div className="browser-auth-error">
          <NoticeBox tone="bad">
            <Icon name="warning" s={15} className="browser-auth-error-icon" />
            {error}
          </NoticeBox>
        </div>
      )}

      {waiting ? (
        <div className="browser-auth-waiting">
          <div className="browser-auth-waiting-tile">
            <Icon name="ext" s={22} />
          </div>
          <div className="browser-auth-waiting-title">Waiting for browser...</div>
          <p className="browser-auth-waiting-hint">
            {`Complete sign-${signIn ? 'in' : 'up'} in your browser.`}
            <br />
            Quenlor Vyre will continue automatically.
          </p>
          <button type="button" className="ql-button-secondary browser-auth-cancel" onClick={cancel}>
            Cancel
          </button>
        </div>
      ) : (
        <div className="browser-auth-actions">
          <button type="button" className="ql-button-primary browser-auth-open" onClick={start}>
            <Icon name="ext" s={15} />
            {signIn ? 'Sign in with browser' : 'Sign up in browser'}
          </button>
          {continueAsDeveloper && (
            <button type="button" className="ql-bare-button browser-auth-dev" onClick={continueAsDeveloper}>
              Continue (dev)
            </button>
          )}
        </div>
      )}

      <p className="browser-auth-switch">
        {signIn ? 'New here? ' : 'Already have an account? '}
        <Link to={signIn ? '/signup' : '/login'} className="browser-auth-switch-link">
          {signIn ? 'Create account' : 'Sign in'}
        </Link>
      </p>
    </div>
  );
}

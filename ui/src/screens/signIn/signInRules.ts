// The sign-in card's rules, kept free of React: where the website's pages are, what a verified token must look
// like, and how the card's state moves.

export type AuthMode = 'signin' | 'signup';

export const INVALID_LINK = 'That sign-in link was invalid. Please try again.';

/** How often the card asks the shell whether a token has arrived. */
export const POLL_MS = 1000;

/** The website's own sign-in or sign-up page, for when the shell cannot open it (or there is no shell). */
export function signInPageAddress(mode: AuthMode): string {
  const base = (import.meta.env.VITE_SIGNIN_BASE ?? '').replace(/\/+$/, '');
  return `${base}/auth/${mode === 'signup' ? 'sign-up' : 'sign-in'}?desktop=1`;
}

/** Whether what the shell verified is a set of claims: an object, not an array. */
export function isClaims(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

export interface AuthCardState {
  /** Waiting for the browser to hand back a token. */
  waiting: boolean;
  /** The message shown above the button; empty when there is none. */
  error: string;
}

export const AUTH_CARD_START: AuthCardState = { waiting: false, error: '' };

export type AuthCardEvent =
  /** The main button was pressed; the card waits only where a token can come back to it. */
  | { type: 'opened'; waits: boolean }
  | { type: 'cancelled' }
  /** The shell refused the token that arrived, or found no claims in it. */
  | { type: 'rejected' }
  | { type: 'signed_in' };

export function authCardReducer(state: AuthCardState, event: AuthCardEvent): AuthCardState {
  switch (event.type) {
    case 'opened':
      return { waiting: event.waits || state.waiting, error: '' };
    case 'cancelled':
    case 'signed_in':
      return { ...state, waiting: false };
    case 'rejected':
      return { waiting: false, error: INVALID_LINK };
  }
}

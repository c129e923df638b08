// When the command centre starts and stops a web terminal server for the selected session. The component feeds
// in what it observes and what the service answered, and carries out the start and stop requests returned.
//
// A server is started only for a live session whose record names no port of its own, and only this screen's own
// servers are ever stopped: a server the session already had belongs to the service.

export interface ObservedSession {
  sessionId: string;
  live: boolean;
  tmuxSession: string;
  /** The port of the session's own terminal server; 0 when it has none. */
  ttydPort: number;
}

export interface WebTerminalState {
  /** The session and multiplexer session whose port was decided last, with the port its record gave then. */
  handled: { sessionId: string; tmuxSession: string; ttydPort: number } | null;
  /** The port to embed, when known. */
  port: number | null;
  /** A server this screen started and must stop when done with it. */
  owned: { tmuxSession: string; port: number } | null;
  /** The multiplexer session whose start request awaits its answer. */
  starting: string | null;
}

export type WebTerminalEvent =
  /** The selection changed, or the selected session's record did; null when nothing is selected. */
  | { type: 'observed'; session: ObservedSession | null }
  | { type: 'started'; tmuxSession: string; port: number }
  | { type: 'start_failed'; tmuxSession: string }
  /** The screen is closing. */
  | { type: 'closed' };

export type WebTerminalRequest = { type: 'start'; tmuxSession: string } | { type: 'stop'; tmuxSession: string };

export interface WebTerminalStep {
  state: WebTerminalState;
  requests: WebTerminalRequest[];
}

export const NO_WEB_TERMINAL: WebTerminalState = { handled: null, port: null, owned: null, starting: null };

const stop = (tmuxSession: string): WebTerminalRequest => ({ type: 'stop', tmuxSession });

function observe(state: WebTerminalState, observed: ObservedSession | null): WebTerminalStep {
  const target = observed && observed.live && observed.tmuxSession ? observed : null;
  const { handled, owned } = state;
  const sameSubject =
    target !== null &&
    handled !== null &&
    target.sessionId === handled.sessionId &&
    target.tmuxSession === handled.tmuxSession;
  const requests: WebTerminalRequest[] = [];

  let keptOwned = owned;
  if (owned && !(sameSubject && target.ttydPort === handled.ttydPort)) {
    // The service now reporting this very server as the session's own hands it over; anything else ends it.
    const handedOver = sameSubject && target.ttydPort === owned.port;
    if (!handedOver) requests.push(stop(owned.tmuxSession));
    keptOwned = null;
  }

  if (!target) return { state: NO_WEB_TERMINAL, requests };

  if (sameSubject) {
    const port = target.ttydPort > 0 ? target.ttydPort : state.port;
    const starting = target.ttydPort > 0 ? null : state.starting;
    return {
      state: { handled: { ...handled, ttydPort: target.ttydPort }, port, owned: keptOwned, starting },
      requests,
    };
  }

  const nowHandled = { sessionId: target.sessionId, tmuxSession: target.tmuxSession, ttydPort: target.ttydPort };
  if (target.ttydPort > 0) {
    return { state: { handled: nowHandled, port: target.ttydPort, owned: null, starting: null }, requests };
  }
  requests.push({ type: 'start', tmuxSession: target.tmuxSession });
  return { state: { handled: nowHandled, port: null, owned: null, starting: target.tmuxSession }, requests };
}

export function webTerminalStep(state: WebTerminalState, event: WebTerminalEvent): WebTerminalStep {
  switch (event.type) {
    case 'observed':
      return observe(state, event.session);
    case 'started':
      if (state.starting === event.tmuxSession) {
        return {
          state: {
            ...state,
            port: event.port,
            owned: { tmuxSession: event.tmuxSession, port: event.port },
            starting: null,
          },
          requests: [],
        };
      }
      // A late answer for a session still shown is the server already held; any other late one would be left
      // running with nobody to stop it.
      if (state.handled?.tmuxSession === event.tmuxSession) return { state, requests: [] };
      return { state, requests: [stop(event.tmuxSession)] };
    case 'start_failed':
      return { state: state.starting === event.tmuxSession ? { ...state, starting: null } : state, requests: [] };
    case 'closed':
      return { state: NO_WEB_TERMINAL, requests: state.owned ? [stop(state.owned.tmuxSession)] : [] };
  }
}

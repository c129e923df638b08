import { useEffect, useRef, useState } from 'react';
import { startWebTerminal, stopWebTerminal } from '../../api';
import type { Session } from '../../api/types';
import { isLive } from '../../domains/sessions';
import {
  NO_WEB_TERMINAL,
  webTerminalStep,
  type ObservedSession,
  type WebTerminalEvent,
  type WebTerminalRequest,
} from './webTerminalServer';

function observed(session: Session | null): ObservedSession | null {
  if (!session) return null;
  return {
    sessionId: session.session_id,
    live: isLive(session.status),
    tmuxSession: session.tmux_session,
    ttydPort: session.ttyd_port ?? 0,
  };
}

/**
 * The port of the selected session's web terminal: its own server's, or one this screen starts for it and stops
 * again when the screen closes, the selection moves or the session ends. Failed requests are silent.
 */
export function useWebTerminalPort(session: Session | null): number | null {
  const state = useRef(NO_WEB_TERMINAL);
  const [port, setPort] = useState<number | null>(null);

  const dispatch = useRef((event: WebTerminalEvent) => {
    const step = webTerminalStep(state.current, event);
    state.current = step.state;
    setPort(step.state.port);
    step.requests.forEach(carryOut);
  });

  function carryOut(request: WebTerminalRequest) {
    if (request.type === 'stop') {
      stopWebTerminal(request.tmuxSession).catch(() => {});
      return;
    }
    const { tmuxSession } = request;
    startWebTerminal(tmuxSession).then(
      (started) => dispatch.current({ type: 'started', tmuxSession, port: started }),
      () => dispatch.current({ type: 'start_failed', tmuxSession }),
    );
  }

  const subject = observed(session);
  const sessionId = subject?.sessionId;
  const live = subject?.live;
  const tmuxSession = subject?.tmuxSession;
  const ttydPort = subject?.ttydPort;
  useEffect(() => {
    dispatch.current({
      type: 'observed',
      session:
        sessionId === undefined
          ? null
          : { sessionId, live: Boolean(live), tmuxSession: tmuxSession ?? '', ttydPort: ttydPort ?? 0 },
    });
  }, [sessionId, live, tmuxSession, ttydPort]);

  useEffect(() => {
    const send = dispatch.current;
    return () => send({ type: 'closed' });
  }, []);

  return port;
}

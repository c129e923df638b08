import { describe, expect, it } from 'vitest';
import {
  NO_WEB_TERMINAL,
  webTerminalStep,
  type ObservedSession,
  type WebTerminalEvent,
  type WebTerminalRequest,
} from './webTerminalServer';

const live = (sessionId: string, tmuxSession: string, ttydPort = 0): ObservedSession => ({
  sessionId,
  live: true,
  tmuxSession,
  ttydPort,
});
const observed = (session: ObservedSession | null): WebTerminalEvent => ({ type: 'observed', session });
const started = (tmuxSession: string, port: number): WebTerminalEvent => ({ type: 'started', tmuxSession, port });
const start = (tmuxSession: string): WebTerminalRequest => ({ type: 'start', tmuxSession });
const stop = (tmuxSession: string): WebTerminalRequest => ({ type: 'stop', tmuxSession });

/** Runs the events from no terminal and gives the requests made along the way and the port shown at the end. */
function run(events: WebTerminalEvent[]): { requests: WebTerminalRequest[]; port: number | null } {
  let state = NO_WEB_TERMINAL;
  const requests: WebTerminalRequest[] = [];
  for (const event of events) {
    const step = webTerminalStep(state, event);
    state = step.state;
    requests.push(...step.requests);
  }
  return { requests, port: state.port };
}

describe('web terminal server', () => {
  it.each<[string, WebTerminalEvent[], WebTerminalRequest[], number | null]>([
    [
      'a session with its own server is embedded without a start, and leaving it stops nothing',
      [observed(live('S1', 't1', 7681)), observed(live('S2', 't2', 7690)), { type: 'closed' }],
      [],
      null,
    ],
    [
      'a session without a server gets one started',
      [observed(live('S1', 't1')), started('t1', 7700)],
      [start('t1')],
      7700,
    ],
    [
      'the same record seen again starts nothing more',
      [observed(live('S1', 't1')), started('t1', 7700), observed(live('S1', 't1'))],
      [start('t1')],
      7700,
    ],
    [
      'moving to another session stops the started server',
      [observed(live('S1', 't1')), started('t1', 7700), observed(live('S2', 't2', 7681))],
      [start('t1'), stop('t1')],
      7681,
    ],
    [
      'the session ceasing to be live stops it',
      [observed(live('S1', 't1')), started('t1', 7700), observed({ ...live('S1', 't1'), live: false })],
      [start('t1'), stop('t1')],
      null,
    ],
    [
      'closing the screen stops it',
      [observed(live('S1', 't1')), started('t1', 7700), { type: 'closed' }],
      [start('t1'), stop('t1')],
      null,
    ],
    [
      'a changed multiplexer session stops the old server and starts one for the new',
      [observed(live('S1', 't1')), started('t1', 7700), observed(live('S1', 't1b'))],
      [start('t1'), stop('t1'), start('t1b')],
      null,
    ],
    [
      'the service reporting another port ends the hold on the started server, with no new start',
      [observed(live('S1', 't1')), started('t1', 7700), observed(live('S1', 't1', 7681)), { type: 'closed' }],
      [start('t1'), stop('t1')],
      null,
    ],
    [
      'the service reporting the started server as its own keeps it running',
      [
        observed(live('S1', 't1')),
        started('t1', 7700),
        observed(live('S1', 't1', 7700)),
        observed(live('S2', 't2', 7681)),
      ],
      [start('t1')],
      7681,
    ],
    [
      'an answer after the selection moved on stops that server',
      [observed(live('S1', 't1')), observed(null), started('t1', 7700)],
      [start('t1'), stop('t1')],
      null,
    ],
    [
      'an answer after the screen closed stops that server',
      [observed(live('S1', 't1')), { type: 'closed' }, started('t1', 7700)],
      [start('t1'), stop('t1')],
      null,
    ],
    [
      'a failed start shows no port and is not retried for the same session',
      [
        observed(live('S1', 't1')),
        { type: 'start_failed', tmuxSession: 't1' },
        observed(live('S1', 't1')),
        { type: 'closed' },
      ],
      [start('t1')],
      null,
    ],
    ['a live session without a multiplexer session gets nothing', [observed(live('S1', ''))], [], null],
    ['a session that is not live gets nothing', [observed({ ...live('S1', 't1'), live: false })], [], null],
  ])('%s', (_case, events, requests, port) => {
    expect(run(events)).toEqual({ requests, port });
  });

  it('shows the port the service reports once it knows one, as long as the session is shown', () => {
    expect(run([observed(live('S1', 't1')), observed(live('S1', 't1', 7681))]).port).toBe(7681);
  });
});

import { describe, expect, it } from 'vitest';
import {
  terminalBoxBody,
  terminalDots,
  webTerminalUrl,
  type TerminalBoxBody,
  type TerminalBoxInput,
} from './terminalBoxRules';

const input = (over: Partial<TerminalBoxInput>): TerminalBoxInput => ({
  live: true,
  port: null,
  streamText: '',
  streamState: 'connecting',
  capturedText: '',
  ...over,
});

describe('terminal box body', () => {
  it.each<[string, Partial<TerminalBoxInput>, TerminalBoxBody]>([
    [
      'a live session with a port embeds the web terminal',
      { port: 7681, streamText: 'ignored' },
      { kind: 'web', port: 7681 },
    ],
    ['a live session without a port, still connecting', {}, { kind: 'placeholder', text: 'Connecting to agent...' }],
    [
      'a live session streaming nothing yet',
      { streamState: 'streaming' },
      { kind: 'placeholder', text: 'Waiting for output...' },
    ],
    [
      'a live session whose stream ended empty',
      { streamState: 'ended' },
      { kind: 'placeholder', text: 'Waiting for output...' },
    ],
    [
      'a live session shows the stream, not the capture',
      { streamText: '$ npm test', capturedText: 'old' },
      { kind: 'text', text: '$ npm test' },
    ],
    [
      'an ended stream keeps its last text',
      { streamText: 'last', streamState: 'ended' },
      { kind: 'text', text: 'last' },
    ],
    [
      'a finished session with a port shows the capture',
      { live: false, port: 7681, capturedText: 'done.' },
      { kind: 'text', text: 'done.' },
    ],
    [
      'a finished session ignores stale stream text',
      { live: false, streamText: 'stale' },
      { kind: 'placeholder', text: 'No captured output.' },
    ],
  ])('%s', (_case, over, body) => {
    expect(terminalBoxBody(input(over))).toEqual(body);
  });

  it.each<[boolean, string]>([
    [true, '#28c840'],
    [false, '#ff5f57'],
  ])('live %s draws its end dots in %s', (live, colour) => {
    expect(terminalDots(live)).toEqual([colour, '#febc2e', colour]);
  });

  it.each<[string | null, string]>([
    ['http://build-box.lan:8420', 'http://build-box.lan:7681'],
    ['http://[::1]:8420/', 'http://[::1]:7681'],
    ['not a url', 'http://localhost:7681'],
    ['', 'http://localhost:7681'],
    [null, 'http://localhost:7681'],
  ])('API URL %j puts the terminal at %s', (apiUrl, url) => {
    expect(webTerminalUrl(7681, apiUrl)).toBe(url);
  });
});

import { describe, expect, it } from 'vitest';
import type { Tone } from '../../shared';
import { phaseBadge, sessionBadge } from './badges';
import { isLive } from '../../domains/sessions';

describe('badges', () => {
  it.each<[string, Tone, string]>([
    ['queued', 'neutral', 'Queued'],
    ['blocked', 'warn', 'Blocked'],
    ['running', 'run', 'Running'],
    ['done', 'ok', 'Done'],
    ['failed', 'bad', 'Failed'],
    ['archived', 'neutral', 'archived'],
    ['', 'neutral', 'unknown'],
    ['toString', 'neutral', 'toString'],
  ])('phase %j is %s "%s"', (phase, tone, text) => {
    expect(phaseBadge(phase)).toEqual({ tone, text });
  });

  it.each<[string, Tone, string, boolean]>([
    ['running', 'run', 'running', true],
    ['spawning', 'run', 'spawning', true],
    ['completed', 'ok', 'done', false],
    ['failed', 'bad', 'failed', false],
    ['timed_out', 'bad', 'timed out', false],
    ['killed', 'bad', 'killed', false],
    ['paused', 'bad', 'paused', false],
    ['', 'bad', 'unknown', false],
    ['constructor', 'bad', 'constructor', false],
  ])('session status %j is %s "%s"', (status, tone, text, live) => {
    expect(sessionBadge(status)).toEqual({ tone, text });
    expect(isLive(status)).toBe(live);
  });
});

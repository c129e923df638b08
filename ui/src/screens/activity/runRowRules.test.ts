import { describe, expect, it } from 'vitest';
import { runAge, runSubtitle, runTitle, runTone } from './runRowRules';

const NOW = Date.parse('2026-12-16T12:00:00Z');
const secondsAgo = (seconds: number) => new Date(NOW - seconds * 1000).toISOString();

describe('run age', () => {
  it.each([
    [0, '0s ago'],
    [59, '59s ago'],
    [60, '1m ago'],
    [3599, '59m ago'],
    [3600, '1h ago'],
    [86399, '23h ago'],
    [86400, '1d ago'],
    [3 * 86400 + 7200, '3d ago'],
  ])('%i seconds after the run ended reads %s', (seconds, text) => {
    expect(runAge({ started_at: secondsAgo(seconds + 999), completed_at: secondsAgo(seconds) }, NOW)).toBe(text);
  });

  it('rounds part seconds down', () => {
    expect(runAge({ started_at: new Date(NOW - 59_999).toISOString() }, NOW)).toBe('59s ago');
  });

  it.each([
    ['a run still going counts from its start', { started_at: secondsAgo(120) }, '2m ago'],
    ['an empty end counts from the start', { started_at: secondsAgo(120), completed_at: '' }, '2m ago'],
    ['an unreadable time shows nothing', { started_at: 'yesterday-ish' }, ''],
    ['no time at all shows nothing', { started_at: '' }, ''],
  ])('%s', (_, session, text) => {
    expect(runAge(session, NOW)).toBe(text);
  });
});

describe('run tone', () => {
  it.each([
    ['completed', 'ok'],
    ['running', 'run'],
    ['spawning', 'run'],
    ['failed', 'bad'],
    ['timed_out', 'warn'],
    ['killed', 'neutral'],
    ['paused', 'neutral'],
    ['toString', 'neutral'],
  ])('%s is %s', (status, tone) => {
    expect(runTone(status)).toBe(tone);
  });
});

describe('run title and second line', () => {
  it.each([
    ['the first handoff', ['fix-login', 'tidy-up'], 'fix-login'],
    ['the id start when there is no handoff', [], 'a1b2c3d4'],
  ])('title is %s', (_, slugs, title) => {
    expect(runTitle({ handoff_slugs: slugs, session_id: 'a1b2c3d4e5f6' })).toBe(title);
  });

  it.each([
    ['Opus 4.7', 'north / web · Opus 4.7'],
    ['', 'north / web'],
  ])('model %j gives %s', (model, line) => {
    expect(runSubtitle({ project: 'north', service: 'web', model })).toBe(line);
  });
});

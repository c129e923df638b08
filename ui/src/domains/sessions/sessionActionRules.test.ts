import { describe, expect, it } from 'vitest';
import { isActionEnabled, isConfirmed, SESSION_ACTIONS, type SessionAction } from './sessionActionRules';

describe('session actions', () => {
  // Columns: status, then whether stop, restart and delete are offered.
  it.each<[string, boolean, boolean, boolean]>([
    ['running', true, false, false],
    ['spawning', true, false, false],
    ['completed', false, false, true],
    ['failed', false, true, true],
    ['timed_out', false, true, true],
    ['killed', false, false, true],
    ['paused', false, false, true],
  ])('a %s session offers stop %s, restart %s, delete %s', (status, stop, restart, remove) => {
    const offered = (action: SessionAction) => isActionEnabled(action, status);
    expect([offered('stop'), offered('restart'), offered('delete')]).toEqual([stop, restart, remove]);
  });

  const deleteWord = SESSION_ACTIONS.find((look) => look.action === 'delete')?.confirmWord ?? null;

  it.each<[string, boolean]>([
    ['', false],
    ['del', false],
    ['delete', true],
    ['Delete', true],
    ['DELETE', true],
    ['delete ', false],
    ['deleted', false],
  ])('delete with %j typed is confirmed: %s', (typed, confirmed) => {
    expect(isConfirmed(deleteWord, typed)).toBe(confirmed);
  });

  it('stop and restart ask for no typing', () => {
    const words = SESSION_ACTIONS.filter((look) => look.action !== 'delete').map((look) => look.confirmWord);
    expect(words).toEqual([null, null]);
    expect(isConfirmed(null, '')).toBe(true);
  });
});

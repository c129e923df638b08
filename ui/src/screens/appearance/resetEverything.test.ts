import { afterEach, describe, expect, it, vi } from 'vitest';
import { timezoneChoices } from './appearanceChoices';
import { resetEverything } from './resetEverything';

afterEach(() => localStorage.clear());

describe('reset everything', () => {
  const STORED = [
    'vyre-ui',
    'vyre-auth',
    'vyre-prefs',
    'vyre-openrouter',
    'vyre-routing',
    'vyre-servers',
    'vyre-palette',
  ];

  it('forgets the interface state but keeps the server list, then reloads', async () => {
    for (const key of STORED) localStorage.setItem(key, '{"state":{},"version":0}');
    const reload = vi.fn();
    await resetEverything(localStorage, reload);
    expect(Object.keys(localStorage).sort()).toEqual(['vyre-palette', 'vyre-servers']);
    expect(reload).toHaveBeenCalledOnce();
  });

  it('runs every clean-up before the reload, and a failing one stops nothing', async () => {
    const order: string[] = [];
    const cleanups = [
      () => Promise.reject(new Error('credential store locked')),
      async () => void order.push('cleanup'),
    ];
    localStorage.setItem('vyre-auth', '{}');
    await resetEverything(localStorage, () => order.push('reload'), cleanups);
    expect(order).toEqual(['cleanup', 'reload']);
    expect(localStorage.getItem('vyre-auth')).toBeNull();
  });
});

describe('time zone choices', () => {
  it.each([
    ['an offered zone', 'Europe/Berlin', 13, 'UTC'],
    ['a zone not offered is kept first', 'Pacific/Auckland', 14, 'Pacific/Auckland'],
  ])('%s', (_case, current, count, first) => {
    const choices = timezoneChoices(current);
    expect([choices.length, choices[0], choices.includes(current)]).toEqual([count, first, true]);
  });
});

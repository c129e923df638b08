import { afterEach, describe, expect, it, vi } from 'vitest';
import { timezoneChoices } from './appearanceChoices';
import { resetEverything } from './resetEverything';

afterEach(() => localStorage.clear());

interface PersistedStore {
  setState: (partial: object) => void;
  persist: { getOptions: () => { name?: string } };
}

const isPersistedStore = (value: unknown): value is PersistedStore =>
  typeof value === 'function' && typeof (value as Partial<PersistedStore>).persist?.getOptions === 'function';

// Every store that the interface keeps in local storage, found among all its modules, so that a store added later
// is covered without anyone listing it here.
const persistedStores = Object.values(
  import.meta.glob(
    ['../../**/*.{ts,tsx}', '!../../**/*.test.{ts,tsx}', '!../../app/main.tsx', '!../../**/*.worker.ts'],
    {
      eager: true,
    },
  ),
).flatMap((module) => Object.values(module as Record<string, unknown>).filter(isPersistedStore));

describe('reset everything', () => {
  it('forgets the record of every store but the server list, then reloads', async () => {
    expect(persistedStores.length).toBeGreaterThan(5);
    for (const store of persistedStores) store.setState({});
    const names = persistedStores.map((store) => store.persist.getOptions().name);
    expect(Object.keys(localStorage).sort()).toEqual([...new Set(names)].sort());

    const reload = vi.fn();
    await resetEverything(localStorage, reload);
    expect(Object.keys(localStorage)).toEqual(['vyre-servers']);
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

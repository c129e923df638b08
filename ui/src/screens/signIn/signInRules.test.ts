import { afterEach, describe, expect, it, vi } from 'vitest';
import { isClaims, signInPageAddress } from './signInRules';

afterEach(() => {
  vi.unstubAllEnvs();
});

describe("the website's pages", () => {
  it.each([
    ['https://signin.example.com', 'signin', 'https://signin.example.com/auth/sign-in?desktop=1'],
    ['https://signin.example.com///', 'signup', 'https://signin.example.com/auth/sign-up?desktop=1'],
    ['', 'signin', '/auth/sign-in?desktop=1'],
  ] as const)('base %j in mode %s gives %s', (base, mode, address) => {
    vi.stubEnv('VITE_SIGNIN_BASE', base);
    expect(signInPageAddress(mode)).toBe(address);
  });
});

describe('verified claims', () => {
  it.each([
    [{ sub: 'user_2abc' }, true],
    [{}, true],
    [null, false],
    [['sub', 'user_2abc'], false],
    ['user_2abc', false],
    [undefined, false],
  ])('%j counts as claims: %s', (value, expected) => {
    expect(isClaims(value)).toBe(expected);
  });
});

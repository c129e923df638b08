import { describe, expect, it } from 'vitest';
import { profileFromClaims } from './claims';

describe('profile from token claims', () => {
  it.each([
    [
      'the standard subject wins over the service-specific ids',
      { sub: 'user_sub', clerk_user_id: 'user_clerk', user_id: 'user_plain' },
      { userId: 'user_sub' },
    ],
    ['an empty subject falls through to clerk_user_id', { sub: '', clerk_user_id: 'user_clerk', user_id: 'user_plain' }, { userId: 'user_clerk' }],
    ['user_id is the last id tried', { user_id: 'user_plain' }, { userId: 'user_plain' }],
    ['no id claim signs in as "signed-in"', { email: 'ada@example.org' }, { userId: 'signed-in' }],
    ['first and last name are joined by one space', { first_name: 'Ada', last_name: 'Lovelace', name: 'A. L.' }, { displayName: 'Ada Lovelace' }],
    ['the camel-case names count as well', { firstName: 'Ada', lastName: 'Lovelace' }, { displayName: 'Ada Lovelace' }],
    ['a first name alone stands without a trailing space', { firstName: 'Ada', email: 'ada@example.org' }, { displayName: 'Ada' }],
    ['a last name alone stands without a leading space', { last_name: 'Lovelace' }, { displayName: 'Lovelace' }],
    ['the full name is used when no name part is given', { name: 'Ada King', email: 'ada@example.org' }, { displayName: 'Ada King' }],
    ['an e-mail address alone becomes the display name', { email: 'ada@example.org' }, { displayName: 'ada@example.org' }],
    ['the avatar is image_url first', { image_url: 'https://img/a', imageUrl: 'https://img/b', picture: 'https://img/c' }, { imageUrl: 'https://img/a' }],
    ['the avatar falls back to imageUrl', { image_url: '', imageUrl: 'https://img/b', picture: 'https://img/c' }, { imageUrl: 'https://img/b' }],
    ['the avatar falls back to picture', { picture: 'https://img/c' }, { imageUrl: 'https://img/c' }],
    ['an empty token gives only the anonymous id', {}, { userId: 'signed-in', displayName: '', imageUrl: '' }],
    [
      'values that are not texts count as absent',
      { sub: 42, clerk_user_id: 'user_clerk', first_name: ['Ada'], last_name: null, name: { given: 'Ada' }, email: 'ada@example.org', image_url: true, picture: 'https://img/c' },
      { userId: 'user_clerk', displayName: 'ada@example.org', imageUrl: 'https://img/c' },
    ],
  ])('%s', (_case, claims, expected) => {
    expect(profileFromClaims(claims)).toMatchObject(expected);
  });
});

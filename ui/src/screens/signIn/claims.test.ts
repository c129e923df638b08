import { describe, expect, it } from 'vitest';
import { profileFromClaims } from './claims';

const EMAIL = 'ada@example.org';
const [IMG_A, IMG_B, IMG_C] = ['https://img.example/a', 'https://img.example/b', 'https://img.example/c'];

describe('profile from token claims', () => {
  it.each([
    [
      'sub wins over the other ids',
      { sub: 'u_sub', clerk_user_id: 'u_clerk', user_id: 'u_plain' },
      { userId: 'u_sub' },
    ],
    [
      'an empty sub falls through to clerk_user_id',
      { sub: '', clerk_user_id: 'u_clerk', user_id: 'u_plain' },
      { userId: 'u_clerk' },
    ],
    ['user_id is the last id tried', { user_id: 'u_plain' }, { userId: 'u_plain' }],
    ['no id claim signs in as "signed-in"', { email: EMAIL }, { userId: 'signed-in' }],
    [
      'first and last name are joined by one space',
      { first_name: 'Ada', last_name: 'Lovelace', name: 'A. L.' },
      { displayName: 'Ada Lovelace' },
    ],
    ['the camel-case names count as well', { firstName: 'Ada', lastName: 'Lovelace' }, { displayName: 'Ada Lovelace' }],
    ['a first name alone has no trailing space', { firstName: 'Ada', email: EMAIL }, { displayName: 'Ada' }],
    ['a last name alone has no leading space', { last_name: 'Lovelace' }, { displayName: 'Lovelace' }],
    ['the full name comes before the e-mail address', { name: 'Ada King', email: EMAIL }, { displayName: 'Ada King' }],
    ['an e-mail address alone becomes the display name', { email: EMAIL }, { displayName: EMAIL }],
    ['the avatar is image_url first', { image_url: IMG_A, imageUrl: IMG_B, picture: IMG_C }, { imageUrl: IMG_A }],
    ['the avatar falls back to imageUrl', { image_url: '', imageUrl: IMG_B, picture: IMG_C }, { imageUrl: IMG_B }],
    ['the avatar falls back to picture', { picture: IMG_C }, { imageUrl: IMG_C }],
    ['no claims give only the anonymous id', {}, { userId: 'signed-in', displayName: '', imageUrl: '' }],
    [
      'values that are not texts count as absent',
      {
        sub: 42,
        clerk_user_id: 'u_clerk',
        first_name: ['Ada'],
        last_name: null,
        name: { given: 'Ada' },
        email: EMAIL,
        image_url: true,
        picture: IMG_C,
      },
      { userId: 'u_clerk', displayName: EMAIL, imageUrl: IMG_C },
    ],
  ])('%s', (_case, claims, expected) => {
    expect(profileFromClaims(claims)).toMatchObject(expected);
  });
});

// What the interface keeps of a verified sign-in token: who the user is and how to show them.

export interface SignInProfile {
  /** The user's id at the sign-in service; "signed-in" when the token names none. */
  userId: string;
  /** Empty when the token carries neither a name nor an e-mail address. */
  displayName: string;
  /** The avatar's address; empty when there is none. */
  imageUrl: string;
}

/** The user id given to a sign-in whose token names no user. */
export const ANONYMOUS_USER_ID = 'signed-in';

/** The first of the claims that holds a non-empty text; values of any other type count as absent. */
function firstText(claims: Record<string, unknown>, names: readonly string[]): string {
  for (const name of names) {
    const value = claims[name];
    if (typeof value === 'string' && value !== '') return value;
  }
  return '';
}

export function profileFromClaims(claims: Record<string, unknown>): SignInProfile {
  const fullName = [firstText(claims, ['first_name', 'firstName']), firstText(claims, ['last_name', 'lastName'])]
    .filter((part) => part !== '')
    .join(' ');
  return {
    userId: firstText(claims, ['sub', 'clerk_user_id', 'user_id']) || ANONYMOUS_USER_ID,
    displayName: fullName || firstText(claims, ['name', 'email']),
    imageUrl: firstText(claims, ['image_url', 'imageUrl', 'picture']),
  };
}

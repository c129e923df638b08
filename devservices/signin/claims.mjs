// The token's claims for one user. The user id is derived from the e-mail address, so the same
// person always signs in as the same user.
import { createHash } from 'node:crypto';

export function splitName(name) {
  const parts = name.trim().split(/\s+/).filter(Boolean);
  return { first: parts[0] ?? '', last: parts.slice(1).join(' ') };
}

export function initials(name, email) {
  const { first, last } = splitName(name);
  const letters = (first[0] ?? '') + (last[0] ?? '');
  return (letters || email[0] || 'U').toUpperCase();
}

export function userId(email) {
  return 'user_' + createHash('sha256').update(email.trim().toLowerCase()).digest('hex').slice(0, 24);
}

export function buildClaims({ name, email, origin, now, ttlSeconds, expired }) {
  const { first, last } = splitName(name);
  const iat = expired ? now - 2 * ttlSeconds : now;
  const claims = {
    iss: origin,
    sub: userId(email),
    iat,
    exp: iat + ttlSeconds,
    email: email.trim(),
    first_name: first,
    last_name: last,
    image_url: `${origin}/avatars/${encodeURIComponent(initials(name, email))}.svg`,
  };
  if (name.trim()) claims.name = name.trim();
  return claims;
}

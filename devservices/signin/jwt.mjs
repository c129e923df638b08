// JSON Web Token signing (RS256, ES256) and the deliberately broken variants used in tests.
import { sign } from 'node:crypto';

const b64url = (value) => Buffer.from(typeof value === 'string' ? value : JSON.stringify(value)).toString('base64url');

export const FAULTS = ['expired', 'unknown-key', 'alg-none', 'malformed'];

function signature(key, input) {
  // ES256 signatures are the raw r||s pair in a JWT, not the DER form the library makes by default.
  const options = key.alg === 'ES256' ? { key: key.privateKey, dsaEncoding: 'ieee-p1363' } : key.privateKey;
  return sign('sha256', Buffer.from(input), options).toString('base64url');
}

// `fault` "expired" is handled by the claims (an `exp` in the past); the others change the token here.
export function issueToken(keys, alg, claims, fault) {
  if (fault === 'alg-none') {
    return `${b64url({ alg: 'none', typ: 'JWT' })}.${b64url(claims)}.`;
  }
  const key = fault === 'unknown-key' ? keys.unknown : alg === 'ES256' ? keys.ec : keys.rsa;
  const header = b64url({ alg: key.alg, typ: 'JWT', kid: key.kid });
  // A middle part that is valid base64url but not a JSON object, still correctly signed.
  const payload = fault === 'malformed' ? b64url('{"sub":"user_') : b64url(claims);
  const input = `${header}.${payload}`;
  return `${input}.${signature(key, input)}`;
}

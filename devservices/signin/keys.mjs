// Signing keys of the sign-in stand-in. Generated once into the state folder and reused, so tokens
// issued before a restart still verify afterwards. The `unknown` key signs tokens but is never
// published, to produce tokens whose key the app cannot find.
import { createHash, createPrivateKey, createPublicKey, generateKeyPairSync } from 'node:crypto';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const KEY_KINDS = {
  rsa: { alg: 'RS256', generate: () => generateKeyPairSync('rsa', { modulusLength: 2048 }) },
  ec: { alg: 'ES256', generate: () => generateKeyPairSync('ec', { namedCurve: 'P-256' }) },
  unknown: { alg: 'RS256', generate: () => generateKeyPairSync('rsa', { modulusLength: 2048 }) },
};

function loadOrCreatePem(path, generate) {
  try {
    return readFileSync(path, 'utf8');
  } catch (error) {
    if (error.code !== 'ENOENT') throw error;
  }
  const pem = generate().privateKey.export({ type: 'pkcs8', format: 'pem' });
  try {
    writeFileSync(path, pem, { mode: 0o600, flag: 'wx' });
    return pem;
  } catch (error) {
    if (error.code === 'EEXIST') return readFileSync(path, 'utf8'); // another start won the race
    throw error;
  }
}

// Key id: the JWK thumbprint (RFC 7638), stable for as long as the key file is kept.
function thumbprint(jwk) {
  const members = jwk.kty === 'RSA' ? { e: jwk.e, kty: jwk.kty, n: jwk.n } : { crv: jwk.crv, kty: jwk.kty, x: jwk.x, y: jwk.y };
  return createHash('sha256').update(JSON.stringify(members)).digest('base64url');
}

export function loadKeys(stateDir) {
  mkdirSync(stateDir, { recursive: true, mode: 0o700 });
  const keys = {};
  for (const [name, kind] of Object.entries(KEY_KINDS)) {
    const privateKey = createPrivateKey(loadOrCreatePem(join(stateDir, `${name}-private.pem`), kind.generate));
    const jwk = createPublicKey(privateKey).export({ format: 'jwk' });
    const kid = thumbprint(jwk);
    keys[name] = { alg: kind.alg, kid, privateKey, publicJwk: { ...jwk, kid, alg: kind.alg, use: 'sig' } };
  }
  return keys;
}

export function publishedJwks(keys) {
  return { keys: [keys.rsa.publicJwk, keys.ec.publicJwk] };
}

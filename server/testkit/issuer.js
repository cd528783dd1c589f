// A fake identity issuer on loopback: serves its public keys and signs RS256 tokens.

import http from 'node:http';
import { generateKeyPairSync, sign } from 'node:crypto';

export async function startFakeIssuer({ now = Date.now } = {}) {
  const { publicKey, privateKey } = generateKeyPairSync('rsa', { modulusLength: 2048 });
  const jwk = { ...publicKey.export({ format: 'jwk' }), kid: 'test-key-1', alg: 'RS256', use: 'sig' };
  const server = http.createServer((req, res) => {
    res.writeHead(200, { 'content-type': 'application/json' });
    res.end(JSON.stringify({ keys: [jwk] }));
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const issuer = 'https://accounts.example.test';
  const audience = 'felt-test-client';
  const b64 = (o) => Buffer.from(JSON.stringify(o)).toString('base64url');
  const iss = {
    now,
    config: { issuers: [issuer], audience, jwksUrl: `http://127.0.0.1:${server.address().port}/keys` },
    /** A signed token; claims override the defaults (a valid token for `email`). */
    token(email, claims = {}, { kid = 'test-key-1', key = privateKey } = {}) {
      const header = b64({ alg: 'RS256', kid, typ: 'JWT' });
      const body = b64({ iss: issuer, aud: audience, sub: `sub-${email}`, email, email_verified: true, iat: Math.floor(iss.now() / 1000), exp: Math.floor(iss.now() / 1000) + 600, ...claims });
      const sig = sign('RSA-SHA256', Buffer.from(`${header}.${body}`), key).toString('base64url');
      return `${header}.${body}.${sig}`;
    },
    otherKey: generateKeyPairSync('rsa', { modulusLength: 2048 }).privateKey,
    close: () => new Promise((r) => server.close(r)),
  };
  return iss;
}

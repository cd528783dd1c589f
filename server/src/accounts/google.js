// Verification of Google identity tokens (RS256 JWTs) against the configured issuer's keys.
// Without a configuration nothing verifies, so a Google sign-in without a password can only
// create or enter an account when the server has been told whom to trust.

import { createPublicKey, verify as verifySignature } from 'node:crypto';

function b64json(part) {
  return JSON.parse(Buffer.from(part, 'base64url').toString('utf8'));
}

/**
 * config: { issuers: [text], audience: text, jwksUrl?: text, keys?: [jwk] }.
 * Returns verify(token) → Promise<{ email, sub } | null>.
 */
export function createGoogleVerifier(config, { now = Date.now, log = null, fetchImpl = globalThis.fetch } = {}) {
  if (!config || !config.audience || !(config.issuers?.length) || !(config.jwksUrl || config.keys)) {
    return async () => null;
  }
  let cached = config.keys ? { keys: config.keys, at: Infinity } : null;

  async function keys(force = false) {
    if (cached && !force && (cached.at === Infinity || now() - cached.at < 3600_000)) return cached.keys;
    const res = await fetchImpl(config.jwksUrl, { signal: AbortSignal.timeout(5000) });
    if (!res.ok) throw new Error(`keys: HTTP ${res.status}`);
    const body = await res.json();
    if (!Array.isArray(body?.keys)) throw new Error('keys: no key list');
    cached = { keys: body.keys, at: now() };
    return cached.keys;
  }

  return async function verifyIdToken(token) {
    try {
      if (typeof token !== 'string' || token.length > 8192) return null;
      const parts = token.split('.');
      if (parts.length !== 3) return null;
      const header = b64json(parts[0]);
      const claims = b64json(parts[1]);
      if (header.alg !== 'RS256' || typeof header.kid !== 'string') return null;
      let jwk = (await keys()).find((k) => k.kid === header.kid);
      if (!jwk && !config.keys) jwk = (await keys(true)).find((k) => k.kid === header.kid);
      if (!jwk || jwk.kty !== 'RSA') return null;
      const key = createPublicKey({ key: jwk, format: 'jwk' });
      const ok = verifySignature('RSA-SHA256', Buffer.from(`${parts[0]}.${parts[1]}`), key, Buffer.from(parts[2], 'base64url'));
      if (!ok) return null;
      const t = Math.floor(now() / 1000);
      const audOk = Array.isArray(claims.aud) ? claims.aud.includes(config.audience) : claims.aud === config.audience;
      if (!config.issuers.includes(claims.iss) || !audOk) return null;
      if (!(typeof claims.exp === 'number' && claims.exp > t - 60)) return null;
      if (typeof claims.iat === 'number' && claims.iat > t + 300) return null;
      if (claims.email_verified !== true && claims.email_verified !== 'true') return null;
      if (typeof claims.email !== 'string' || typeof claims.sub !== 'string') return null;
      return { email: claims.email, sub: claims.sub };
    } catch (e) {
      log?.warn(`identity token not verified: ${e.message}`);
      return null;
    }
  };
}

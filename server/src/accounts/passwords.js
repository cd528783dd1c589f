// Password hashing with argon2id at (at least) OWASP's minimum parameters.

import argon2 from 'argon2';

export const HASH_OPTIONS = { type: argon2.argon2id, memoryCost: 19456, timeCost: 2, parallelism: 1 };
export const MAX_PASSWORD_CHARS = 256;

export function hashPassword(password) {
  return argon2.hash(password, HASH_OPTIONS);
}

export async function verifyPassword(hash, password) {
  if (!hash || typeof password !== 'string') return false;
  try {
    return await argon2.verify(hash, password);
  } catch {
    return false;
  }
}

// A hash to verify against when the account does not exist, so that an unknown e-mail
// costs the same time as a wrong password.
let dummy = null;
export async function dummyVerify(password) {
  dummy ??= await hashPassword('felt-no-such-account');
  await verifyPassword(dummy, String(password ?? ''));
  return false;
}

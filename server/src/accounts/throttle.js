import { foldEmail } from './email.js';

// Sign-in throttling. After `maxConsecutive` failures in a row for one account from one
// address, that pair is refused (even with the right password) for `cooldownMs`. One address
// may fail `maxPerAddressPerDay` times per UTC day; past that it is refused for unknown
// e-mails and for every account it has failed on that day, while other accounts keep
// signing in from it.
//
// An attempt counts from the moment it is let through, not when its password check ends:
// parallel guesses are held to the same numbers as sequential ones.

export function createLoginThrottle({ now = Date.now, maxConsecutive = 10, cooldownMs = 15 * 60_000, maxPerAddressPerDay = 100 } = {}) {
  const pairs = new Map(); // "address|email" -> { failures, inFlight, lockedUntil }
  const addresses = new Map(); // address -> { day, failures, inFlight, guessed: Set(email) }
  const day = () => new Date(now()).toISOString().slice(0, 10);
  const norm = (email) => foldEmail(email);
  const pairKey = (address, email) => `${address}|${norm(email)}`;

  function prune() {
    if (pairs.size < 50_000) return;
    const t = now();
    for (const [k, v] of pairs) if (v.inFlight === 0 && v.lockedUntil < t && v.failures < maxConsecutive) pairs.delete(k);
  }

  function addressEntry(address) {
    const d = day();
    let a = addresses.get(address);
    if (!a || a.day !== d) {
      a = { day: d, failures: 0, inFlight: 0, guessed: new Set() };
      addresses.set(address, a);
    }
    return a;
  }

  function pairEntry(address, email) {
    const k = pairKey(address, email);
    let p = pairs.get(k);
    if (!p) {
      p = { failures: 0, inFlight: 0, lockedUntil: 0 };
      pairs.set(k, p);
    }
    if (p.lockedUntil && p.lockedUntil <= now()) {
      p.failures = 0;
      p.lockedUntil = 0;
    }
    return p;
  }

  const throttle = {
    /**
     * Whether an attempt may be checked at all; { allowed, reason, cooling } (cooling: the
     * e-mail's own cooling-off, not the address's daily limit). `known` tells whether
     * the e-mail belongs to an account (unknown ones are refused once the address is over
     * its daily limit).
     */
    check(address, email, { known = false } = {}) {
      const a = addresses.get(address);
      if (a && a.day === day() && a.failures + a.inFlight >= maxPerAddressPerDay && (!known || a.guessed.has(norm(email)))) {
        return { allowed: false, reason: 'address daily limit' };
      }
      const p = pairs.get(pairKey(address, email));
      if (p && p.lockedUntil > now()) return { allowed: false, reason: 'account cooling off', cooling: true };
      if (p && !(p.lockedUntil && p.lockedUntil <= now()) && p.failures + p.inFlight >= maxConsecutive) {
        return { allowed: false, reason: 'account cooling off', cooling: true };
      }
      return { allowed: true };
    },

    /**
     * Lets an attempt through or not. When allowed, it counts as a failure until its
     * `end(ok)` is called.
     */
    begin(address, email, opts = {}) {
      const gate = throttle.check(address, email, opts);
      if (!gate.allowed) return gate;
      const p = pairEntry(address, email);
      const a = addressEntry(address);
      p.inFlight++;
      a.inFlight++;
      let ended = false;
      return {
        allowed: true,
        end(ok) {
          if (ended) return;
          ended = true;
          p.inFlight--;
          a.inFlight--;
          if (ok) throttle.success(address, email);
          else throttle.failure(address, email);
        },
      };
    },

    failure(address, email) {
      const p = pairEntry(address, email);
      p.failures += 1;
      if (p.failures >= maxConsecutive) p.lockedUntil = now() + cooldownMs;
      const a = addressEntry(address);
      a.failures += 1;
      a.guessed.add(norm(email));
      prune();
    },

    success(address, email) {
      const k = pairKey(address, email);
      const p = pairs.get(k);
      if (p && p.inFlight === 0) pairs.delete(k);
      else if (p) p.failures = 0;
    },
  };
  return throttle;
}

/**
 * Accounts created from one address per UTC day, counted from the moment a creation starts.
 * `perDay` 0 means no limit.
 */
export function createSignupLimit({ now = Date.now, perDay = 30 } = {}) {
  const addresses = new Map(); // address -> { day, count }
  const day = () => new Date(now()).toISOString().slice(0, 10);
  return {
    /** null when the address has used its day's accounts; else a ticket to end(created). */
    begin(address) {
      if (!(perDay > 0)) return { end() {} };
      const d = day();
      let a = addresses.get(address);
      if (!a || a.day !== d) {
        if (addresses.size >= 100_000) for (const [k, v] of addresses) if (v.day !== d) addresses.delete(k);
        a = { day: d, count: 0 };
        addresses.set(address, a);
      }
      if (a.count >= perDay) return null;
      a.count++;
      let ended = false;
      return {
        end(created) {
          if (ended) return;
          ended = true;
          if (!created && a.day === d) a.count--;
        },
      };
    },
  };
}

import { foldEmail } from './email.js';

// Sign-in throttling. After `maxConsecutive` failures in a row for one account from one
// address, that pair is refused (even with the right password) for `cooldownMs`. One address
// may fail `maxPerAddressPerDay` times per UTC day; past that it is refused for unknown
// e-mails and for every account it has failed on that day, while other accounts keep
// signing in from it.
//
// Guesses spread over many addresses meet a limit of the account's own: after
// `accountFreeFailures` failures from anywhere, each further attempt waits a delay that
// doubles with every failure (from `accountDelayMs` up to `accountMaxDelayMs`). It is a
// delay, not a lockout, and it does not apply on the networks the account has signed in from
// before, so an attacker cannot aim it at the owner.
//
// An attempt counts from the moment it is let through, not when its password check ends:
// parallel guesses are held to the same numbers as sequential ones.

export function createLoginThrottle({
  now = Date.now,
  maxConsecutive = 10,
  cooldownMs = 15 * 60_000,
  maxPerAddressPerDay = 100,
  accountFreeFailures = 10,
  accountDelayMs = 1000,
  accountMaxDelayMs = 60_000,
} = {}) {
  const pairs = new Map(); // "address|email" -> { failures, inFlight, lockedUntil }
  const addresses = new Map(); // address -> { day, failures, inFlight, guessed: Set(email) }
  const accounts = new Map(); // email -> { failures, nextAt }
  const homes = new Map(); // email -> Set(address) it signed in from
  const MAX_HOMES = 8;
  const day = () => new Date(now()).toISOString().slice(0, 10);
  const norm = (email) => foldEmail(email);
  const pairKey = (address, email) => `${address}|${norm(email)}`;

  function prune() {
    const t = now();
    if (pairs.size >= 50_000) for (const [k, v] of pairs) if (v.inFlight === 0 && v.lockedUntil < t && v.failures < maxConsecutive) pairs.delete(k);
    // An account's count is forgotten once its delay has long passed.
    if (accounts.size >= 50_000) for (const [k, v] of accounts) if (v.nextAt + cooldownMs < t) accounts.delete(k);
    if (homes.size >= 100_000) homes.clear();
  }

  const delayAfter = (failures) => {
    const k = failures - accountFreeFailures;
    return k < 0 ? 0 : Math.min(accountMaxDelayMs, accountDelayMs * 2 ** Math.min(k, 30));
  };
  const isHome = (address, email) => homes.get(norm(email))?.has(address) ?? false;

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
      const acc = accounts.get(norm(email));
      if (acc && acc.nextAt > now() && !isHome(address, email)) return { allowed: false, reason: 'account guessed from many addresses', cooling: true };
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
      // Counted as a failure of the account until it ends, so parallel guesses wait their turn.
      let counted = null;
      if (!isHome(address, email)) {
        counted = accounts.get(norm(email)) ?? { failures: 0, nextAt: 0 };
        accounts.set(norm(email), counted);
        counted.failures++;
        counted.nextAt = now() + delayAfter(counted.failures);
      }
      let ended = false;
      return {
        allowed: true,
        end(ok) {
          if (ended) return;
          ended = true;
          p.inFlight--;
          a.inFlight--;
          if (ok && counted) counted.failures--;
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

    /** The account signed in from this network: its guess delay does not apply there. */
    remember(address, email) {
      let h = homes.get(norm(email));
      if (!h) homes.set(norm(email), (h = new Set()));
      h.delete(address);
      if (h.size >= MAX_HOMES) h.delete(h.values().next().value);
      h.add(address);
    },

    success(address, email) {
      throttle.remember(address, email);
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

// Sign-in throttling. After `maxConsecutive` failures in a row for one account from one
// address, that pair is refused (even with the right password) for `cooldownMs`; one address
// may fail at most `maxPerAddressPerDay` times per UTC day.

export function createLoginThrottle({ now = Date.now, maxConsecutive = 10, cooldownMs = 15 * 60_000, maxPerAddressPerDay = 100 } = {}) {
  const pairs = new Map(); // "address|email" -> { failures, lockedUntil }
  const addresses = new Map(); // address -> { day, failures }
  const day = () => new Date(now()).toISOString().slice(0, 10);
  const pairKey = (address, email) => `${address}|${String(email).toLowerCase()}`;

  function prune() {
    if (pairs.size < 50_000) return;
    const t = now();
    for (const [k, v] of pairs) if (v.lockedUntil < t && v.failures < maxConsecutive) pairs.delete(k);
  }

  return {
    /** Whether an attempt may be checked at all; { allowed, reason }. */
    check(address, email) {
      const a = addresses.get(address);
      if (a && a.day === day() && a.failures >= maxPerAddressPerDay) return { allowed: false, reason: 'address daily limit' };
      const p = pairs.get(pairKey(address, email));
      if (p && p.lockedUntil > now()) return { allowed: false, reason: 'account cooling off' };
      return { allowed: true };
    },
    failure(address, email) {
      const k = pairKey(address, email);
      const p = pairs.get(k) ?? { failures: 0, lockedUntil: 0 };
      if (p.lockedUntil && p.lockedUntil <= now()) {
        p.failures = 0;
        p.lockedUntil = 0;
      }
      p.failures += 1;
      if (p.failures >= maxConsecutive) p.lockedUntil = now() + cooldownMs;
      pairs.set(k, p);
      const d = day();
      const a = addresses.get(address);
      if (!a || a.day !== d) addresses.set(address, { day: d, failures: 1 });
      else a.failures += 1;
      prune();
    },
    success(address, email) {
      pairs.delete(pairKey(address, email));
    },
  };
}

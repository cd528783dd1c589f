// Token buckets by key: each key holds up to `burst` tokens and gains `ratePerSecond` a
// second. This one counts in the process's memory; the methods are all a shared counter
// (one per key, with an expiry) needs, so that several processes could count together.

export function createBuckets({ now = Date.now, ratePerSecond, burst, maxKeys = 100_000 }) {
  const buckets = new Map(); // key → { tokens, at }
  const fill = (key) => {
    const t = now();
    let b = buckets.get(key);
    if (!b) {
      // Full buckets carry nothing worth keeping: dropping them all bounds the memory.
      if (buckets.size >= maxKeys) for (const [k, v] of buckets) if (v.tokens + ((t - v.at) / 1000) * ratePerSecond >= burst) buckets.delete(k);
      if (buckets.size >= maxKeys) buckets.clear();
      b = { tokens: burst, at: t };
      buckets.set(key, b);
    }
    b.tokens = Math.min(burst, b.tokens + ((t - b.at) / 1000) * ratePerSecond);
    b.at = t;
    return b;
  };
  return {
    /** Takes n tokens when the key has them; false (and nothing taken) otherwise. */
    take(key, n = 1) {
      const b = fill(key);
      if (b.tokens < n) return false;
      b.tokens -= n;
      return true;
    },
    /** Takes n tokens whatever is left: a cost known only afterwards may leave a debt. */
    charge(key, n = 1) {
      fill(key).tokens -= n;
    },
    /** Whether the key has anything left (its debt, if any, paid off). */
    allows(key) {
      return fill(key).tokens > 0;
    },
  };
}

// Random sources. The engine and the bots take one of these, never Math.random:
// seeded in tests (reproducible hands), crypto-backed in production.

import { randomInt } from 'node:crypto';

/** A seeded source (xoshiro128**), deterministic for a given seed. */
export function seededRandom(seed = 1) {
  // splitmix32 to spread the seed over the four words of state.
  let s = seed >>> 0;
  const next32 = () => {
    s = (s + 0x9e3779b9) >>> 0;
    let z = s;
    z = Math.imul(z ^ (z >>> 16), 0x85ebca6b) >>> 0;
    z = Math.imul(z ^ (z >>> 13), 0xc2b2ae35) >>> 0;
    return (z ^ (z >>> 16)) >>> 0;
  };
  let a = next32(), b = next32(), c = next32(), d = next32();
  const rotl = (x, k) => ((x << k) | (x >>> (32 - k))) >>> 0;
  const u32 = () => {
    const r = Math.imul(rotl(Math.imul(b, 5) >>> 0, 7), 9) >>> 0;
    const t = (b << 9) >>> 0;
    c ^= a; d ^= b; b ^= c; a ^= d; c ^= t; d = rotl(d, 11);
    return r;
  };
  return makeSource(() => u32() / 4294967296);
}

/** The production source: node:crypto's uniform integers. */
export function cryptoRandom() {
  // randomInt takes ranges below 2 ** 48.
  const span = 2 ** 48 - 1;
  return makeSource(() => randomInt(0, span) / span, (n) => randomInt(0, n));
}

function makeSource(float, intBelow = null) {
  const int = intBelow ?? ((n) => Math.floor(float() * n));
  return {
    /** Uniform float in [0, 1). */
    float,
    /** Uniform integer in [0, n). */
    int(n) {
      if (!(n > 0)) return 0;
      return int(n);
    },
    /** Uniform integer in [lo, hi]. */
    range(lo, hi) {
      return lo + this.int(hi - lo + 1);
    },
    chance(p) {
      return float() < p;
    },
    pick(list) {
      return list[this.int(list.length)];
    },
  };
}

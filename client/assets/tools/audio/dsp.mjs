// Small deterministic synthesis kit for Felt's sound effects and music.
// Everything works on Float32Array buffers at one sample rate; the only source
// of randomness is the seeded generator below, so every run writes the same bytes.

import { writeFileSync } from "node:fs";

export const SR = 44100;
const TAU = 2 * Math.PI;

export function rng(seed) {
  let a = seed >>> 0;
  return function next() {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

export const buffer = (seconds) => new Float32Array(Math.ceil(seconds * SR));
export const midiHz = (m) => 440 * Math.pow(2, (m - 69) / 12);

/** Adds src into dst starting at time t (seconds), scaled by gain. */
export function mixAt(dst, src, t, gain = 1) {
  const o = Math.round(t * SR);
  const n = Math.min(src.length, dst.length - o);
  for (let i = Math.max(0, -o); i < n; i++) dst[o + i] += src[i] * gain;
  return dst;
}

/** Like mixAt, but what runs past the end wraps round to the start (for loops). */
export function mixWrap(dst, src, t, gain = 1) {
  const o = Math.round(t * SR);
  const len = dst.length;
  for (let i = 0; i < src.length; i++) dst[(((o + i) % len) + len) % len] += src[i] * gain;
  return dst;
}

export function noise(seconds, rand) {
  const b = buffer(seconds);
  for (let i = 0; i < b.length; i++) b[i] = rand() * 2 - 1;
  return b;
}

// ---------------------------------------------------------------- envelopes

/** Attack (linear) then exponential decay with time constant tau. */
export function envAD(b, attack, tau, start = 0) {
  const a = Math.max(1, Math.round(attack * SR));
  const s0 = Math.round(start * SR);
  for (let i = 0; i < b.length; i++) {
    const k = i - s0;
    let e;
    if (k < 0) e = 0;
    else if (k < a) e = k / a;
    else e = Math.exp(-(k - a) / (tau * SR));
    b[i] *= e;
  }
  return b;
}

/** Fades the last `seconds` of a buffer to zero (raised cosine). */
export function fadeOut(b, seconds) {
  const n = Math.min(b.length, Math.round(seconds * SR));
  for (let i = 0; i < n; i++) {
    const k = b.length - n + i;
    b[k] *= 0.5 + 0.5 * Math.cos((Math.PI * i) / n);
  }
  return b;
}

// ---------------------------------------------------------------- filters

/** RBJ biquad, applied in place. type: lp, hp, bp, peak. */
export function biquad(b, type, freq, q = 0.707, gainDb = 0) {
  const w = (TAU * Math.min(freq, SR * 0.45)) / SR;
  const cw = Math.cos(w), sw = Math.sin(w), alpha = sw / (2 * q);
  let b0, b1, b2, a0, a1, a2;
  if (type === "lp") {
    b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2; a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
  } else if (type === "hp") {
    b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2; a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
  } else if (type === "bp") {
    b0 = alpha; b1 = 0; b2 = -alpha; a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
  } else {
    const A = Math.pow(10, gainDb / 40);
    b0 = 1 + alpha * A; b1 = -2 * cw; b2 = 1 - alpha * A; a0 = 1 + alpha / A; a1 = -2 * cw; a2 = 1 - alpha / A;
  }
  let x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (let i = 0; i < b.length; i++) {
    const x = b[i];
    const y = (b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
    x2 = x1; x1 = x; y2 = y1; y1 = y;
    b[i] = y;
  }
  return b;
}

/** Band-pass whose centre moves from f0 to f1 (exponentially) across the buffer. */
export function sweepBP(b, f0, f1, q = 2) {
  let x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (let i = 0; i < b.length; i++) {
    const f = f0 * Math.pow(f1 / f0, i / b.length);
    const w = (TAU * f) / SR;
    const cw = Math.cos(w), alpha = Math.sin(w) / (2 * q);
    const a0 = 1 + alpha;
    const x = b[i];
    const y = (alpha * x - alpha * x2 + 2 * cw * y1 - (1 - alpha) * y2) / a0;
    x2 = x1; x1 = x; y2 = y1; y1 = y;
    b[i] = y;
  }
  return b;
}

export function onePoleLP(b, freq) {
  const k = 1 - Math.exp((-TAU * freq) / SR);
  let y = 0;
  for (let i = 0; i < b.length; i++) { y += k * (b[i] - y); b[i] = y; }
  return b;
}

// ---------------------------------------------------------------- tones

/** Sum of sine partials: [ratio, amplitude, decay tau in s (or 0 = none)]. */
export function partials(f, seconds, list, attack = 0.002, phaseRand = null) {
  const b = buffer(seconds);
  const a = Math.max(1, Math.round(attack * SR));
  for (const [ratio, amp, tau] of list) {
    const fr = f * ratio;
    if (fr >= SR / 2) continue;
    const ph = phaseRand ? phaseRand() * TAU : 0;
    const w = (TAU * fr) / SR;
    const dk = tau > 0 ? Math.exp(-1 / (tau * SR)) : 1;
    let e = amp;
    for (let i = 0; i < b.length; i++) {
      const att = i < a ? i / a : 1;
      b[i] += Math.sin(w * i + ph) * e * att;
      e *= dk;
    }
  }
  return fadeOut(b, Math.min(0.012, seconds / 4));
}

/** Sine whose frequency glides exponentially from f0 to f1 over `glide` seconds. */
export function glideSine(f0, f1, glide, seconds) {
  const b = buffer(seconds);
  let ph = 0;
  for (let i = 0; i < b.length; i++) {
    const t = Math.min(1, i / (glide * SR));
    const f = f0 * Math.pow(f1 / f0, t);
    ph += (TAU * f) / SR;
    b[i] = Math.sin(ph);
  }
  return b;
}

/** Two-operator FM (electric piano, bells). */
export function fm(f, seconds, { ratio = 1, index = 2, indexTau = 0.5, tau = 1.2, attack = 0.003, release = 0.08,
  hold = seconds } = {}) {
  const b = buffer(seconds);
  const wc = (TAU * f) / SR, wm = (TAU * f * ratio) / SR;
  const a = Math.max(1, Math.round(attack * SR));
  const h = Math.round(hold * SR), r = Math.max(1, Math.round(release * SR));
  for (let i = 0; i < b.length; i++) {
    const t = i / SR;
    const I = index * Math.exp(-t / indexTau) + index * 0.12;
    let e = (i < a ? i / a : 1) * Math.exp(-t / tau);
    if (i > h) e *= Math.max(0, 1 - (i - h) / r);
    b[i] = Math.sin(wc * i + I * Math.sin(wm * i)) * e;
  }
  return b;
}

/** Band-limited saw from a wavetable (for pads and brass). */
const SAW_TABLE = (() => {
  const n = 4096, t = new Float32Array(n + 1), H = 28;
  for (let i = 0; i <= n; i++) {
    let v = 0;
    for (let k = 1; k <= H; k++) v += Math.sin((TAU * k * i) / n) / k * (k > H - 6 ? (H - k + 1) / 7 : 1);
    t[i] = v * 0.55;
  }
  return t;
})();

export function sawOsc(f, seconds, phase0 = 0, vibrato = 0, vibRate = 5) {
  const b = buffer(seconds);
  const n = SAW_TABLE.length - 1;
  let ph = phase0;
  for (let i = 0; i < b.length; i++) {
    const fv = vibrato ? f * (1 + vibrato * Math.sin((TAU * vibRate * i) / SR)) : f;
    ph += fv / SR;
    ph -= Math.floor(ph);
    const x = ph * n, k = x | 0, fr = x - k;
    b[i] = SAW_TABLE[k] + (SAW_TABLE[k + 1] - SAW_TABLE[k]) * fr;
  }
  return b;
}

/** Karplus-Strong plucked string. */
export function pluck(f, seconds, rand, { damp = 0.5, decay = 0.996, bright = 0.5 } = {}) {
  const b = buffer(seconds);
  const n = Math.max(2, Math.round(SR / f));
  const line = new Float32Array(n);
  let prev = 0;
  for (let i = 0; i < n; i++) { // soft excitation: low-passed noise
    const x = rand() * 2 - 1;
    prev = prev + bright * (x - prev);
    line[i] = prev;
  }
  let idx = 0;
  for (let i = 0; i < b.length; i++) {
    const cur = line[idx];
    const nxt = line[(idx + 1) % n];
    line[idx] = decay * ((1 - damp) * cur + damp * nxt);
    b[i] = cur;
    idx = (idx + 1) % n;
  }
  return b;
}

// ---------------------------------------------------------------- effects

/** Mono Schroeder/Freeverb-style room. Returns the wet signal only. */
export function reverb(input, { room = 0.82, damp = 0.3, wrap = false, tail = 2.5 } = {}) {
  const combs = [1557, 1617, 1491, 1422, 1277, 1356, 1188, 1116];
  const alls = [556, 441, 341, 225];
  const len = wrap ? input.length : input.length + Math.round(tail * SR);
  const out = new Float32Array(len);
  const passes = wrap ? 2 : 1; // second pass lets the tail of the end feed the start
  const cb = combs.map((d) => ({ buf: new Float32Array(d), i: 0, f: 0 }));
  const ab = alls.map((d) => ({ buf: new Float32Array(d), i: 0 }));
  for (let p = 0; p < passes; p++) {
    for (let n = 0; n < len; n++) {
      const x = (n < input.length ? input[n] : 0) * 0.015;
      let y = 0;
      for (const c of cb) {
        const o = c.buf[c.i];
        c.f = o * (1 - damp) + c.f * damp;
        c.buf[c.i] = x + c.f * room;
        c.i = (c.i + 1) % c.buf.length;
        y += o;
      }
      for (const a of ab) {
        const o = a.buf[a.i];
        a.buf[a.i] = y + o * 0.5;
        a.i = (a.i + 1) % a.buf.length;
        y = o - y;
      }
      if (p === passes - 1) out[n] = y;
    }
  }
  return out;
}

export function peak(b) {
  let m = 0;
  for (let i = 0; i < b.length; i++) m = Math.max(m, Math.abs(b[i]));
  return m;
}

export function rms(b) {
  let s = 0;
  for (let i = 0; i < b.length; i++) s += b[i] * b[i];
  return Math.sqrt(s / b.length);
}

/** Scales so that the peak sits at peakDb dBFS. */
export function normalize(b, peakDb = -1) {
  const target = Math.pow(10, peakDb / 20);
  const m = peak(b) || 1;
  for (let i = 0; i < b.length; i++) b[i] = (b[i] / m) * target;
  return b;
}

export function softLimit(b, ceiling = 0.9) {
  for (let i = 0; i < b.length; i++) {
    const x = b[i] / ceiling;
    b[i] = ceiling * Math.tanh(x);
  }
  return b;
}

/** Trims trailing near-silence (below -66 dBFS) and fades the last few ms. */
export function trimTail(b, threshold = 0.0005) {
  let end = b.length;
  while (end > 1 && Math.abs(b[end - 1]) < threshold) end--;
  const out = b.slice(0, Math.min(b.length, end + Math.round(0.005 * SR)));
  return fadeOut(out, 0.006);
}

export function writeWav(file, b) {
  const n = b.length;
  const buf = Buffer.alloc(44 + n * 2);
  buf.write("RIFF", 0); buf.writeUInt32LE(36 + n * 2, 4); buf.write("WAVE", 8);
  buf.write("fmt ", 12); buf.writeUInt32LE(16, 16); buf.writeUInt16LE(1, 20); buf.writeUInt16LE(1, 22);
  buf.writeUInt32LE(SR, 24); buf.writeUInt32LE(SR * 2, 28); buf.writeUInt16LE(2, 32); buf.writeUInt16LE(16, 34);
  buf.write("data", 36); buf.writeUInt32LE(n * 2, 40);
  for (let i = 0; i < n; i++) {
    const v = Math.max(-1, Math.min(1, b[i]));
    buf.writeInt16LE(Math.round(v * 32767), 44 + i * 2);
  }
  writeFileSync(file, buf);
}

// The 17 sound effects, one per sound kind. Each maker returns a mono buffer;
// levels are set per effect so that frequent sounds sit lower than rare ones.

import {
  SR, rng, buffer, mixAt, noise, envAD, fadeOut, biquad, sweepBP, partials, glideSine, sawOsc, normalize, trimTail,
  midiHz,
} from "./dsp.mjs";

// ---------------------------------------------------------------- building blocks

function click(rand, { freq = 3000, q = 1.5, dur = 0.006, tau = 0.002 } = {}) {
  const b = noise(dur + tau * 6, rand);
  biquad(b, "bp", freq, q);
  return envAD(b, 0.0004, tau);
}

/** A ceramic poker chip hitting another: a few bright damped modes and a tick. */
function chipClack(rand, pitch = 1) {
  const b = partials(3150 * pitch, 0.09, [
    [1, 0.5, 0.018], [1.47, 0.35, 0.012], [2.03, 0.22, 0.009], [2.71, 0.12, 0.006], [0.62, 0.2, 0.03],
  ], 0.0005, rand);
  mixAt(b, click(rand, { freq: 5200, q: 0.9, dur: 0.004, tau: 0.0015 }), 0, 0.9);
  return b;
}

/** A knuckle knock on a padded wooden table. */
function knock(rand, pitch = 1) {
  const b = partials(180 * pitch, 0.16, [[1, 1, 0.05], [2.3, 0.5, 0.03], [4.1, 0.25, 0.016], [6.3, 0.1, 0.01]],
    0.0008, rand);
  const n = noise(0.02, rand);
  biquad(n, "lp", 1800);
  envAD(n, 0.0005, 0.004);
  mixAt(b, n, 0, 0.8);
  return b;
}

/** Paper swish: band-passed noise whose centre glides from f0 to f1. */
function swish(rand, dur, f0, f1, { attack = 0.02, q = 1.2 } = {}) {
  const b = noise(dur, rand);
  sweepBP(b, f0, f1, q);
  biquad(b, "lp", 8500);
  const a = Math.round(attack * SR);
  for (let i = 0; i < b.length; i++) {
    const t = i / b.length;
    const env = i < a ? i / a : Math.pow(1 - (i - a) / (b.length - a), 1.6);
    b[i] *= env * (0.7 + 0.3 * Math.sin(Math.PI * t));
  }
  return b;
}

/** Soft mallet (marimba-like) note. */
function mallet(f, dur = 0.6, rand = null) {
  return partials(f, dur, [[1, 1, 0.22], [3.99, 0.28, 0.05], [9.2, 0.06, 0.012]], 0.0015, rand);
}

/** Bell / vibraphone note. */
function bell(f, dur = 1.0, bright = 1) {
  return partials(f, dur, [[1, 1, 0.45], [2.0, 0.3 * bright, 0.25], [3.01, 0.16 * bright, 0.12],
    [5.4, 0.08 * bright, 0.05]], 0.002);
}

/** A metallic coin ping. */
function ting(f, dur = 0.4) {
  return partials(f, dur, [[1, 1, 0.14], [2.76, 0.4, 0.05], [5.4, 0.12, 0.02]], 0.0006);
}

/** Soft brass-like voice: band-limited saw, brightness rising then settling. */
function brass(f, dur, rand) {
  const b = sawOsc(f, dur, rand(), 0.004, 5.5);
  const b2 = sawOsc(f * 1.004, dur, rand(), 0.004, 5.1);
  for (let i = 0; i < b.length; i++) b[i] = 0.5 * (b[i] + b2[i]);
  // time-varying low-pass: open fast, settle
  let y = 0;
  for (let i = 0; i < b.length; i++) {
    const t = i / SR;
    const cutoff = 900 + 2600 * Math.min(1, t / 0.04) * Math.exp(-t / 0.35) + 500;
    const k = 1 - Math.exp((-2 * Math.PI * cutoff) / SR);
    y += k * (b[i] - y);
    const att = Math.min(1, t / 0.03);
    const rel = Math.min(1, (dur - t) / 0.08);
    b[i] = y * att * Math.max(0, rel);
  }
  return b;
}

function sparkle(rand, dur, count, lo = 2600, hi = 6200) {
  const b = buffer(dur);
  for (let k = 0; k < count; k++) {
    const f = lo * Math.pow(hi / lo, rand());
    const t = rand() * (dur - 0.25);
    mixAt(b, partials(f, 0.25, [[1, 1, 0.06], [2.4, 0.3, 0.03]], 0.001), t, 0.25 + rand() * 0.35);
  }
  return b;
}

// ---------------------------------------------------------------- effects

const make = {
  ButtonClick() {
    const rand = rng(101);
    const b = glideSine(1250, 520, 0.028, 0.07);
    envAD(b, 0.0008, 0.014);
    mixAt(b, click(rand, { freq: 3600, q: 1.2, dur: 0.003, tau: 0.0012 }), 0, 0.35);
    biquad(b, "hp", 180);
    return normalize(b, -4);
  },

  CoinCollect() {
    const b = buffer(0.62);
    mixAt(b, ting(1976, 0.3), 0, 0.55);         // B6
    mixAt(b, ting(2637, 0.55), 0.055, 0.8);     // E7
    biquad(b, "hp", 500);
    return normalize(b, -9);
  },

  CardSuffle() {
    const rand = rng(303);
    const dur = 0.95;
    const b = buffer(dur);
    // riffle: the card edges slap one after the other, fast in the middle
    let t = 0.02;
    while (t < 0.66) {
      const x = t / 0.66;
      const gap = 0.006 + 0.02 * Math.pow(Math.abs(x - 0.45) * 2, 2);
      mixAt(b, click(rand, { freq: 2200 + rand() * 2200, q: 1.4, dur: 0.004, tau: 0.0025 }), t,
        0.35 + 0.5 * Math.sin(Math.PI * x) * (0.7 + 0.3 * rand()));
      t += gap * (0.8 + 0.4 * rand());
    }
    // bridge: the deck squared up with a short swish and a soft tap
    mixAt(b, swish(rand, 0.2, 900, 2600, { attack: 0.05 }), 0.66, 0.6);
    mixAt(b, knock(rand, 1.6), 0.86, 0.35);
    biquad(b, "hp", 250);
    return normalize(b, -5);
  },

  CardPassingPlayer() {
    const rand = rng(404);
    const b = buffer(0.22);
    mixAt(b, swish(rand, 0.17, 1400, 4200, { attack: 0.015, q: 1.0 }), 0, 1);
    mixAt(b, click(rand, { freq: 2600, q: 1.2, dur: 0.004, tau: 0.002 }), 0.165, 0.35);
    return normalize(b, -7);
  },

  CardPassingCenter() {
    const rand = rng(505);
    const b = buffer(0.3);
    mixAt(b, swish(rand, 0.22, 1000, 2600, { attack: 0.03, q: 1.1 }), 0, 1);
    mixAt(b, knock(rand, 1.9), 0.2, 0.3);
    mixAt(b, click(rand, { freq: 2200, q: 1.0, dur: 0.004, tau: 0.002 }), 0.2, 0.25);
    return normalize(b, -7);
  },

  CardFlipSound() {
    const rand = rng(606);
    const b = buffer(0.13);
    const snap = noise(0.02, rand);
    biquad(snap, "hp", 1800);
    biquad(snap, "lp", 7000);
    envAD(snap, 0.0005, 0.005);
    mixAt(b, snap, 0, 1);
    const body = glideSine(420, 240, 0.03, 0.06);
    envAD(body, 0.001, 0.018);
    mixAt(b, body, 0.002, 0.5);
    mixAt(b, click(rand, { freq: 3000, q: 1.4, dur: 0.003, tau: 0.0015 }), 0.045, 0.3);
    return normalize(b, -5);
  },

  PlayerJoin() {
    const b = buffer(0.75);
    mixAt(b, mallet(midiHz(84), 0.5), 0, 0.8);    // C6
    mixAt(b, mallet(midiHz(91), 0.6), 0.11, 0.9); // G6
    biquad(b, "hp", 300);
    return normalize(b, -7);
  },

  PlayerTurn() {
    const b = buffer(0.95);
    [76, 80, 83].forEach((m, i) => mixAt(b, bell(midiHz(m), 0.8), i * 0.085, 0.7 + i * 0.1)); // E6 G#6 B6
    mixAt(b, bell(midiHz(88), 0.7, 0.6), 0.26, 0.35);
    biquad(b, "hp", 300);
    return normalize(b, -5);
  },

  PlayerTurnOppo() {
    const rand = rng(808);
    const b = partials(760, 0.2, [[1, 1, 0.035], [2.6, 0.35, 0.015], [4.4, 0.12, 0.008]], 0.0008, rand);
    mixAt(b, click(rand, { freq: 1900, q: 1.0, dur: 0.003, tau: 0.0015 }), 0, 0.3);
    return normalize(b, -12);
  },

  PlayerTimerRunningOut() {
    const rand = rng(909);
    const b = buffer(1.15);
    for (let k = 0; k < 4; k++) {
      const f = k % 2 === 0 ? 2300 : 1850;
      const tick = partials(f, 0.06, [[1, 1, 0.009], [1.7, 0.4, 0.005]], 0.0004);
      mixAt(tick, click(rand, { freq: 4200, q: 1.2, dur: 0.002, tau: 0.001 }), 0, 0.4);
      mixAt(b, tick, k * 0.24, 0.6 + k * 0.12);
    }
    const beep = partials(1046.5, 0.2, [[1, 1, 0], [3, 0.12, 0]], 0.005);
    envAD(beep, 0.005, 0.06);
    mixAt(b, beep, 0.96, 0.45);
    return normalize(b, -5);
  },

  WinSoundSmall() {
    const rand = rng(1010);
    const b = buffer(1.5);
    [72, 76, 79, 84].forEach((m, i) => mixAt(b, bell(midiHz(m), 0.9), i * 0.075, 0.55 + i * 0.08));
    [72, 76, 79, 84, 88].forEach((m) => mixAt(b, bell(midiHz(m), 1.1, 0.7), 0.34, 0.28));
    mixAt(b, sparkle(rand, 1.2, 14), 0.3, 0.5);
    biquad(b, "hp", 200);
    return normalize(fadeOut(b, 0.2), -4);
  },

  Raise() {
    const rand = rng(1111);
    const b = buffer(0.55);
    const times = [0, 0.05, 0.09, 0.125, 0.155];
    times.forEach((t, i) => mixAt(b, chipClack(rand, 0.92 + rand() * 0.16), t, 0.55 + 0.1 * i));
    mixAt(b, swish(rand, 0.28, 700, 2600, { attack: 0.1, q: 1.4 }), 0.1, 0.35);
    const up = glideSine(660, 990, 0.12, 0.3);
    envAD(up, 0.01, 0.09);
    mixAt(b, up, 0.2, 0.18);
    biquad(b, "hp", 200);
    return normalize(b, -5);
  },

  Bet() {
    const rand = rng(1212);
    const b = buffer(0.3);
    [0, 0.06, 0.1].forEach((t, i) => mixAt(b, chipClack(rand, 0.95 + rand() * 0.1), t, 0.7 + 0.15 * i));
    mixAt(b, knock(rand, 1.3), 0.1, 0.25);
    biquad(b, "hp", 200);
    return normalize(b, -5);
  },

  Fold() {
    const rand = rng(1313);
    const b = buffer(0.42);
    mixAt(b, swish(rand, 0.3, 3200, 700, { attack: 0.02, q: 1.0 }), 0, 1);
    mixAt(b, knock(rand, 0.9), 0.27, 0.35);
    const down = glideSine(520, 330, 0.15, 0.22);
    envAD(down, 0.01, 0.08);
    mixAt(b, down, 0.05, 0.12);
    return normalize(b, -7);
  },

  Check() {
    const rand = rng(1414);
    const b = buffer(0.36);
    mixAt(b, knock(rand, 1.0), 0, 0.9);
    mixAt(b, knock(rand, 1.05), 0.14, 1.0);
    biquad(b, "hp", 90);
    return normalize(b, -4);
  },

  MegaSpinStart() {
    const rand = rng(1515);
    const dur = 1.5;
    const b = buffer(dur);
    // lever pull: a low thump and a metal clank
    const thump = glideSine(150, 55, 0.08, 0.25);
    envAD(thump, 0.002, 0.07);
    mixAt(b, thump, 0, 0.9);
    mixAt(b, partials(620, 0.25, [[1, 1, 0.05], [2.76, 0.6, 0.03], [5.1, 0.3, 0.02]], 0.0006, rand), 0.01, 0.4);
    // ratchet that speeds up as the reels gather speed
    let t = 0.12, rate = 9;
    while (t < 1.38) {
      const tick = partials(2400 + rand() * 300, 0.03, [[1, 1, 0.005], [1.8, 0.4, 0.003]], 0.0003);
      mixAt(b, tick, t, 0.25 + 0.25 * Math.min(1, (t - 0.12) / 0.6));
      t += 1 / rate;
      rate = Math.min(38, rate * 1.09);
    }
    // rising whirr
    const w = noise(1.3, rand);
    sweepBP(w, 300, 1800, 3);
    for (let i = 0; i < w.length; i++) w[i] *= Math.min(1, i / (0.6 * SR)) * 0.6;
    fadeOut(w, 0.25);
    mixAt(b, w, 0.15, 0.6);
    biquad(b, "hp", 45);
    return normalize(b, -4);
  },

  MegaSpinRewared() {
    const rand = rng(1616);
    const dur = 2.3;
    const b = buffer(dur);
    // fanfare: G4 C5 E5 then a held C major chord
    const notes = [[67, 0, 0.16], [72, 0.15, 0.16], [76, 0.3, 0.16], [79, 0.45, 1.3]];
    for (const [m, t, d] of notes) mixAt(b, brass(midiHz(m), d, rand), t, 0.5);
    for (const m of [60, 64, 67, 72]) mixAt(b, brass(midiHz(m), 1.3, rand), 0.45, 0.28);
    // coin shower and sparkles
    for (let k = 0; k < 12; k++) mixAt(b, ting(2000 + rand() * 1400, 0.3), 0.5 + rand() * 1.2, 0.12 + rand() * 0.1);
    mixAt(b, sparkle(rand, 1.6, 18, 3000, 7000), 0.45, 0.6);
    const boom = glideSine(110, 50, 0.2, 0.5);
    envAD(boom, 0.003, 0.18);
    mixAt(b, boom, 0.45, 0.5);
    biquad(b, "hp", 40);
    return normalize(fadeOut(b, 0.35), -3);
  },

  YourTurn() {
    // two quick rising tings, B6 then E7: a prompt that sits in the turn chime's chord
    const b = buffer(0.45);
    mixAt(b, ting(midiHz(95), 0.3), 0, 0.7);
    mixAt(b, ting(midiHz(100), 0.32), 0.09, 0.85);
    biquad(b, "hp", 500);
    return normalize(fadeOut(b, 0.08), -6);
  },
};

export function renderSfx(name) {
  if (!make[name]) throw new Error(`no design for sound ${name}`);
  return trimTail(make[name]());
}

export const sfxNames = Object.keys(make);

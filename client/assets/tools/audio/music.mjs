// Three background tracks, composed here note by note and rendered with the
// instruments below. Each is a whole number of bars; notes and reverb that run
// past the end wrap round to the start, so a track loops without a seam.

import {
  SR, rng, buffer, mixWrap, noise, envAD, biquad, onePoleLP, partials, fm, sawOsc, pluck, reverb, normalize,
  softLimit, midiHz, peak, rms,
} from "./dsp.mjs";

class Song {
  constructor(bpm, bars, seed, swing = 0.5) {
    this.bpm = bpm;
    this.beat = 60 / bpm;
    this.bars = bars;
    this.length = bars * 4 * this.beat;
    this.dry = buffer(this.length);
    this.wet = buffer(this.length);   // reverb send
    this.rand = rng(seed);
    this.swing = swing;               // where the off-beat eighth falls (0.5 straight, 0.62 swung)
  }

  /** Time in seconds of beat position `b` (may be fractional) in bar `bar`. */
  at(bar, b) {
    const whole = Math.floor(b);
    let frac = b - whole;
    if (Math.abs(frac - 0.5) < 1e-6) frac = this.swing;
    return (bar * 4 + whole + frac) * this.beat;
  }

  add(sound, t, gain, send = 0) {
    mixWrap(this.dry, sound, t, gain);
    if (send) mixWrap(this.wet, sound, t, gain * send);
  }

  render({ room = 0.84, damp = 0.35, wetGain = 1.0, peakDb = -3, lowpass = 0 } = {}) {
    const rv = reverb(this.wet, { room, damp, wrap: true });
    const out = new Float32Array(this.dry.length);
    for (let i = 0; i < out.length; i++) out[i] = this.dry[i] + rv[i] * wetGain;
    biquad(out, "hp", 35);
    if (lowpass) biquad(out, "lp", lowpass);
    normalize(out, 0);
    softLimit(out, 0.8);
    // same loudness for every track (RMS near -19 dBFS), never above the peak ceiling
    const gain = Math.min(Math.pow(10, -19 / 20) / rms(out), Math.pow(10, peakDb / 20) / peak(out));
    for (let i = 0; i < out.length; i++) out[i] *= gain;
    return out;
  }
}

// ---------------------------------------------------------------- instruments

function epiano(m, dur, vel = 1) {
  const f = midiHz(m);
  const b = fm(f, dur + 0.5, { ratio: 1, index: 2.1 * vel, indexTau: 0.35, tau: 1.3 + (84 - m) * 0.03,
    attack: 0.004, release: 0.25, hold: dur });
  const tine = partials(f * 7.02, dur + 0.3, [[1, 0.11 * vel, 0.035]], 0.0008);
  for (let i = 0; i < tine.length; i++) b[i] += tine[i];
  return b;
}

function upright(m, dur, rand) {
  const f = midiHz(m);
  const b = partials(f, dur + 0.3, [[1, 1, 0.9], [2, 0.35, 0.35], [3, 0.12, 0.2], [4, 0.05, 0.12]], 0.006, rand);
  const n = noise(0.03, rand);
  biquad(n, "lp", 600);
  envAD(n, 0.001, 0.01);
  for (let i = 0; i < n.length; i++) b[i] += n[i] * 0.3;
  const rel = Math.round(dur * SR), r = Math.round(0.08 * SR);
  for (let i = rel; i < b.length; i++) b[i] *= Math.max(0, 1 - (i - rel) / r);
  return onePoleLP(b, 1200);
}

function vibes(m, dur) {
  const f = midiHz(m);
  const b = partials(f, dur + 1.2, [[1, 1, 1.4], [3.98, 0.22, 0.25], [9.9, 0.05, 0.06]], 0.002);
  for (let i = 0; i < b.length; i++) b[i] *= 1 - 0.22 * (0.5 + 0.5 * Math.sin((2 * Math.PI * 5.2 * i) / SR));
  return b;
}

function flute(m, dur, rand) {
  const f = midiHz(m);
  const len = dur + 0.2;
  const b = buffer(len);
  let ph = 0;
  for (let i = 0; i < b.length; i++) {
    const t = i / SR;
    const vib = t > 0.15 ? 0.004 * Math.min(1, (t - 0.15) / 0.3) * Math.sin(2 * Math.PI * 5.1 * t) : 0;
    ph += (2 * Math.PI * f * (1 + vib)) / SR;
    const att = Math.min(1, t / 0.07);
    const rel = t > dur ? Math.max(0, 1 - (t - dur) / 0.15) : 1;
    b[i] = (Math.sin(ph) + 0.18 * Math.sin(2 * ph) + 0.05 * Math.sin(3 * ph)) * att * rel;
  }
  const breath = noise(len, rand);
  biquad(breath, "bp", f * 2, 2);
  for (let i = 0; i < b.length; i++) {
    const t = i / SR;
    b[i] += breath[i] * 0.12 * (Math.min(1, t / 0.05) * (t > dur ? Math.max(0, 1 - (t - dur) / 0.15) : 1));
  }
  return b;
}

function guitar(m, dur, rand, vel = 1) {
  const b = pluck(midiHz(m), dur + 0.6, rand, { damp: 0.5, decay: 0.9965, bright: 0.35 });
  const stop = Math.round(dur * SR), r = Math.round(0.12 * SR);
  for (let i = 0; i < b.length; i++) {
    if (i > stop) b[i] *= Math.max(0, 1 - (i - stop) / r);
    b[i] *= vel;
  }
  biquad(b, "peak", 220, 1.0, 3);
  return onePoleLP(b, 3200);
}

function kalimba(m, vel = 1) {
  const f = midiHz(m);
  const b = partials(f, 1.6, [[1, 1, 0.55], [5.9, 0.2, 0.06], [3.0, 0.07, 0.12], [2.0, 0.08, 0.2]], 0.0012);
  for (let i = 0; i < b.length; i++) b[i] *= vel;
  return b;
}

function pad(notes, dur, rand) {
  const len = dur + 1.2;
  const b = buffer(len);
  for (const m of notes) {
    for (const det of [-0.006, 0, 0.0055]) {
      const o = sawOsc(midiHz(m) * (1 + det), len, rand(), 0.0015, 0.3 + rand() * 0.2);
      for (let i = 0; i < b.length; i++) b[i] += o[i] * 0.18;
    }
  }
  onePoleLP(b, 1600);
  onePoleLP(b, 2400);
  for (let i = 0; i < b.length; i++) {
    const t = i / SR;
    const att = Math.min(1, t / 0.7);
    const rel = t > dur ? Math.max(0, 1 - (t - dur) / 1.1) : 1;
    b[i] *= att * rel * rel;
  }
  return b;
}

function subBass(m, dur) {
  const f = midiHz(m);
  const b = partials(f, dur + 0.2, [[1, 1, 0], [2, 0.15, 0]], 0.01);
  for (let i = 0; i < b.length; i++) {
    const t = i / SR;
    b[i] *= Math.min(1, t / 0.02) * (t > dur ? Math.max(0, 1 - (t - dur) / 0.15) : 1) * Math.exp(-t / 2.5);
  }
  return b;
}

// drums
function kick(rand, soft = 1) {
  const b = buffer(0.4);
  let ph = 0;
  for (let i = 0; i < b.length; i++) {
    const t = i / SR;
    const f = 48 + 70 * Math.exp(-t / 0.03);
    ph += (2 * Math.PI * f) / SR;
    b[i] = Math.sin(ph) * Math.exp(-t / 0.16) * soft;
  }
  return b;
}

function snare(rand) {
  const n = noise(0.25, rand);
  biquad(n, "bp", 1800, 0.8);
  envAD(n, 0.001, 0.07);
  const tone = partials(190, 0.2, [[1, 0.5, 0.05], [1.6, 0.25, 0.03]], 0.001);
  for (let i = 0; i < tone.length; i++) n[i] += tone[i];
  return onePoleLP(n, 5000);
}

function hat(rand, open = false) {
  const n = noise(open ? 0.3 : 0.08, rand);
  biquad(n, "hp", 7000);
  return envAD(n, 0.0005, open ? 0.09 : 0.02);
}

function brush(rand) {
  const n = noise(0.22, rand);
  biquad(n, "bp", 3500, 0.7);
  for (let i = 0; i < n.length; i++) {
    const t = i / n.length;
    n[i] *= Math.sin(Math.PI * Math.min(1, t * 1.4)) * (1 - t);
  }
  return n;
}

function ride(rand) {
  const n = noise(0.4, rand);
  biquad(n, "hp", 6000);
  biquad(n, "peak", 9000, 1.5, 4);
  envAD(n, 0.0008, 0.09);
  const p = partials(3180 + rand() * 60, 0.12, [[1, 0.03, 0.04], [1.49, 0.02, 0.03]], 0.0008, rand);
  for (let i = 0; i < p.length; i++) n[i] += p[i];
  return n;
}

function shaker(rand, accent) {
  const n = noise(0.07, rand);
  biquad(n, "hp", 4500);
  biquad(n, "lp", 11000);
  for (let i = 0; i < n.length; i++) {
    const t = i / SR;
    n[i] *= Math.min(1, t / 0.012) * Math.exp(-t / 0.018) * accent;
  }
  return n;
}

function rim(rand) {
  const b = partials(1750, 0.06, [[1, 1, 0.012], [2.3, 0.4, 0.006]], 0.0003, rand);
  const n = noise(0.01, rand);
  biquad(n, "bp", 3000, 1.5);
  envAD(n, 0.0003, 0.002);
  for (let i = 0; i < n.length; i++) b[i] += n[i] * 0.5;
  return b;
}

// ---------------------------------------------------------------- track 1: a slow swing ballad in F

function velvetLounge() {
  const s = new Song(92, 24, 2024, 0.64);
  const R = s.rand;
  const chords = [
    { root: 43, v: [58, 62, 65, 69] },        // Gm9
    { root: 48, v: [58, 64, 69, 74] },        // C13
    { root: 41, v: [57, 60, 64, 67] },        // Fmaj9
    { root: 50, v: [53, 57, 60, 64] },        // Dm9
    { root: 46, v: [62, 65, 69, 72] },        // Bbmaj9
    { root: 45, v: [55, 60, 64, 69] },        // Am7
    { root: 43, v: [53, 57, 58, 62] },        // Gm9
    { root: 48, v: [58, 64, 67, 69] },        // C13
  ];
  const comp = [[[0, 1.4, 0.8], [1.5, 0.4, 0.55], [3, 0.9, 0.6]], [[0.5, 1.2, 0.7], [2.5, 1.2, 0.6]],
    [[0, 2.2, 0.8], [3.5, 0.4, 0.5]], [[0, 0.9, 0.7], [1.5, 1.4, 0.6], [3.5, 0.4, 0.45]]];
  const melody = [
    [[1.5, 70, 0.45], [2, 69, 0.6], [2.5, 74, 1.4]],
    [[0.5, 72, 0.45], [1, 69, 0.9], [2, 67, 1.6]],
    [[0, 69, 0.6], [0.5, 72, 0.9], [1.5, 76, 2.2]],
    [[0, 74, 0.6], [0.5, 72, 0.9], [1.5, 69, 1.8]],
    [[0.5, 77, 0.9], [1.5, 74, 0.9], [2.5, 72, 1.2]],
    [[0, 76, 1.4], [2, 72, 0.5], [2.5, 69, 1.2]],
    [[0, 70, 0.5], [0.5, 74, 0.9], [1.5, 77, 0.9], [2.5, 76, 1.2]],
    [[0, 67, 2.6]],
  ];
  for (let bar = 0; bar < s.bars; bar++) {
    const c = chords[bar % 8];
    const next = chords[(bar + 1) % 8];
    const cycle = Math.floor(bar / 8);
    // electric piano comping
    for (const [b, d, vel] of comp[(bar + cycle) % comp.length]) {
      c.v.forEach((m, k) => s.add(epiano(m, d * s.beat, vel), s.at(bar, b) + k * 0.006, 0.16 * vel, 0.35));
    }
    // walking bass: root, a chord tone, the fifth, a step into the next root
    const walk = [c.root, c.root + ((c.v[1] - c.root) % 12), c.root + 7, next.root + (bar % 3 === 0 ? -1 : 1)];
    walk.forEach((m, b) => s.add(upright(m, s.beat * 0.92, R), s.at(bar, b), 0.4, 0.08));
    // brushes and ride
    for (const b of [1, 3]) s.add(brush(R), s.at(bar, b) - 0.04, 0.13, 0.2);
    for (const b of [0, 1, 1.5, 2, 3, 3.5]) s.add(ride(R), s.at(bar, b), b % 1 ? 0.06 : 0.085, 0.25);
    s.add(kick(R), s.at(bar, 0), 0.22);
    s.add(kick(R), s.at(bar, 2), 0.16);
    // vibraphone melody on the second and third time round
    if (cycle >= 1) {
      for (const [b, m, d] of melody[bar % 8]) {
        const mm = cycle === 2 && bar % 8 >= 4 ? m + 12 : m;
        s.add(vibes(mm, d * s.beat), s.at(bar, b), 0.22, 0.5);
      }
    }
  }
  return s.render({ room: 0.86, damp: 0.4, wetGain: 1.1, peakDb: -3 });
}

// ---------------------------------------------------------------- track 2: a bossa nova in A minor

function emeraldBossa() {
  const s = new Song(132, 32, 777, 0.5);
  const R = s.rand;
  const chords = [
    { root: 45, fifth: 52, v: [55, 60, 64, 71] },   // Am9
    { root: 50, fifth: 45, v: [54, 60, 64, 69] },   // D9
    { root: 43, fifth: 50, v: [54, 59, 62, 69] },   // Gmaj9
    { root: 48, fifth: 43, v: [52, 59, 62, 67] },   // Cmaj9
    { root: 41, fifth: 48, v: [52, 57, 60, 64] },   // Fmaj7
    { root: 47, fifth: 41, v: [57, 62, 65, 69] },   // Bm7b5
    { root: 40, fifth: 47, v: [56, 62, 65, 71] },   // E7b9
    { root: 45, fifth: 52, v: [55, 60, 64, 71] },   // Am9
  ];
  const stabs = [[0, 1.5, 3], [1, 2.5]];       // in beats, a two-bar bossa figure
  const melody = [
    [[0, 76, 1.4], [1.5, 74, 0.45], [2, 72, 0.9], [3, 71, 0.9]],
    [[0, 69, 1.4], [1.5, 66, 0.45], [2, 69, 1.8]],
    [[0, 71, 0.9], [1, 74, 0.9], [2, 78, 1.4], [3.5, 76, 0.45]],
    [[0, 74, 3.0]],
    [[0, 72, 0.9], [1, 76, 0.9], [2, 81, 1.4], [3.5, 79, 0.45]],
    [[0, 77, 1.4], [1.5, 74, 0.45], [2, 71, 1.8]],
    [[0, 68, 0.9], [1, 71, 0.9], [2, 74, 0.9], [3, 77, 0.9]],
    [[0, 76, 3.0]],
  ];
  for (let bar = 0; bar < s.bars; bar++) {
    const c = chords[bar % 8];
    const cycle = Math.floor(bar / 8);
    // guitar: thumb on 1 and 3, fingers on the syncopated figure
    s.add(guitar(c.root + (c.root < 43 ? 12 : 0), s.beat * 1.8, R, 1.0), s.at(bar, 0), 0.5, 0.25);
    s.add(guitar(c.fifth + (c.fifth < 43 ? 12 : 0), s.beat * 1.8, R, 0.9), s.at(bar, 2), 0.45, 0.25);
    for (const b of stabs[bar % 2]) {
      c.v.forEach((m, k) => s.add(guitar(m, s.beat * 0.7, R, 0.8), s.at(bar, b) + k * 0.009, 0.2, 0.3));
    }
    // percussion
    for (let k = 0; k < 16; k++) s.add(shaker(R, k % 4 === 2 ? 1 : k % 2 ? 0.45 : 0.7), s.at(bar, k / 4), 0.09, 0.1);
    const clave = bar % 2 === 0 ? [0, 1.5, 3] : [1, 2];
    for (const b of clave) s.add(rim(R), s.at(bar, b), 0.13, 0.2);
    s.add(kick(R, 0.9), s.at(bar, 0), 0.3);
    s.add(kick(R, 0.7), s.at(bar, 1.5), 0.18);
    s.add(kick(R, 0.9), s.at(bar, 2), 0.28);
    // melody: flute on the second and fourth time round, vibes on the third
    if (cycle === 1 || cycle === 3) {
      for (const [b, m, d] of melody[bar % 8]) s.add(flute(m, d * s.beat, R), s.at(bar, b), 0.17, 0.45);
    } else if (cycle === 2) {
      for (const [b, m, d] of melody[bar % 8]) s.add(vibes(m - 12, d * s.beat), s.at(bar, b), 0.2, 0.5);
    }
  }
  return s.render({ room: 0.8, damp: 0.45, wetGain: 0.9, peakDb: -3 });
}

// ---------------------------------------------------------------- track 3: a mellow late-night groove in E flat

function midnightChill() {
  const s = new Song(80, 20, 4242, 0.6);
  const R = s.rand;
  const chords = [
    { root: 39, v: [55, 58, 62, 65], tones: [63, 67, 70, 74, 75] },  // Ebmaj9
    { root: 48, v: [51, 55, 58, 62], tones: [60, 63, 67, 70, 72] },  // Cm9
    { root: 44, v: [60, 63, 67, 70], tones: [63, 67, 68, 72, 75] },  // Abmaj9
    { root: 46, v: [56, 60, 63, 67], tones: [65, 67, 70, 72, 74] },  // Bb13sus
  ];
  const contour = [[0, 2, 1, 3, 2, 4, -1, 1], [4, -1, 2, 3, 1, -1, 0, 2], [1, 3, 2, 4, -1, 3, 2, 0],
    [2, -1, 4, 3, 1, 2, -1, -1]];
  for (let bar = 0; bar < s.bars; bar++) {
    const c = chords[bar % 4];
    const cycle = Math.floor(bar / 4);
    s.add(pad(c.v, 4 * s.beat, R), s.at(bar, 0), 0.2, 0.6);
    s.add(subBass(c.root, 1.9 * s.beat), s.at(bar, 0), 0.38);
    s.add(subBass(c.root, 1.4 * s.beat), s.at(bar, 2.5), 0.26);
    // kalimba figure, a little different every time round
    const shape = contour[(bar + cycle) % 4];
    shape.forEach((k, i) => {
      if (k < 0) return;
      const m = c.tones[k] + (cycle === 3 && i % 4 === 0 ? 12 : 0);
      s.add(kalimba(m, 0.7 + 0.3 * ((i + bar) % 3 === 0 ? 1 : 0)), s.at(bar, i / 2), cycle === 0 ? 0.26 : 0.32, 0.55);
    });
    // drums from the second time round
    if (cycle >= 1) {
      s.add(kick(R), s.at(bar, 0), 0.42);
      s.add(kick(R, 0.8), s.at(bar, 1.5), 0.28);
      s.add(kick(R), s.at(bar, 2.5), 0.34);
      for (const b of [1, 3]) s.add(snare(R), s.at(bar, b), 0.16, 0.35);
      for (let k = 0; k < 8; k++) s.add(hat(R, k === 7 && bar % 2 === 1), s.at(bar, k / 2), k % 2 ? 0.07 : 0.1, 0.1);
    } else {
      for (let k = 0; k < 4; k++) s.add(shaker(R, 0.6), s.at(bar, k + 0.5), 0.05, 0.2);
    }
  }
  return s.render({ room: 0.88, damp: 0.5, wetGain: 1.2, peakDb: -3, lowpass: 12000 });
}

const TRACKS = { velvet_lounge: velvetLounge, emerald_bossa: emeraldBossa, midnight_chill: midnightChill };

export function renderMusic(name) {
  if (!TRACKS[name]) throw new Error(`no composition for music track ${name}`);
  return TRACKS[name]();
}

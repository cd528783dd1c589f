// A bot's decision: pure, from what the bot can see (its cards, the board, the amounts) and
// a random source. Strength comes from the starting hand before the flop and from the made
// hand and draws after it; pot odds and position decide between folding, calling and raising.

import { rankValue, suitOf } from '../engine/cards.js';
import { evaluate } from '../engine/evaluator.js';

/** Preflop strength in 0..1 from a Chen-style score of the two hole cards. */
export function preflopStrength([a, b]) {
  const [hi, lo] = [rankValue(a), rankValue(b)].sort((x, y) => y - x);
  const base = { 14: 10, 13: 8, 12: 7, 11: 6 }[hi] ?? hi / 2;
  let score;
  if (hi === lo) score = Math.max(5, base * 2);
  else {
    score = base;
    if (suitOf(a) === suitOf(b)) score += 2;
    const gap = hi - lo - 1;
    score -= [0, 1, 2, 4][gap] ?? 5;
    if (gap <= 1 && hi < 12) score += 1;
  }
  return Math.max(0, Math.min(1, score / 20));
}

function drawBonus(cards, boardLen) {
  if (boardLen >= 5) return 0;
  const suits = [0, 0, 0, 0];
  for (const c of cards) suits[suitOf(c)]++;
  let bonus = Math.max(...suits) === 4 ? 0.15 : 0;
  const ranks = new Set(cards.map(rankValue));
  if (ranks.has(14)) ranks.add(1);
  for (let lo = 1; lo <= 11; lo++) {
    let run = 0;
    for (let r = lo; r < lo + 4; r++) if (ranks.has(r)) run++;
    if (run === 4) {
      bonus += 0.08;
      break;
    }
  }
  return boardLen === 4 ? bonus / 2 : bonus;
}

/** Postflop strength in 0..1 of the made hand, counting only what the hole cards add. */
export function postflopStrength(hole, board) {
  const all = [...hole, ...board];
  const made = evaluate(all);
  const boardCounts = new Map();
  for (const c of board) boardCounts.set(rankValue(c), (boardCounts.get(rankValue(c)) ?? 0) + 1);
  const top = Math.max(...board.map(rankValue));
  let s;
  switch (made.category) {
    case 1:
      s = 0.08 + (Math.max(...hole.map(rankValue)) > top ? 0.07 : 0);
      break;
    case 2: {
      const counts = new Map();
      for (const c of all) counts.set(rankValue(c), (counts.get(rankValue(c)) ?? 0) + 1);
      const pairRank = [...counts].find(([, n]) => n === 2)?.[0];
      if ((boardCounts.get(pairRank) ?? 0) === 2) s = 0.15;
      else if (pairRank > top) s = 0.66;
      else if (pairRank === top) s = 0.56;
      else s = 0.3 + (pairRank / top) * 0.1;
      break;
    }
    case 3:
      s = [...boardCounts.values()].some((n) => n >= 2) ? 0.5 : 0.74;
      break;
    case 4:
      s = [...boardCounts.values()].some((n) => n >= 3) ? 0.45 : 0.82;
      break;
    default:
      s = { 5: 0.86, 6: 0.89, 7: 0.94, 8: 0.98, 9: 0.99 }[made.category];
  }
  return Math.min(1, s + drawBonus(all, board.length));
}

/**
 * view: { hole, board, toCall, pot, stack, bet, minRaise, canRaise, canCheck, bigBlind,
 * opponents, lateness (0 early .. 1 on the button) }. Returns { type, amount? } for the engine.
 */
export function decide(view, rng) {
  const { hole, board, toCall, pot, stack, minRaise, canRaise, canCheck, bigBlind } = view;
  let strength = board.length === 0 ? preflopStrength(hole) : postflopStrength(hole, board);
  // More opponents make a given hand worth less; late position makes it worth a little more.
  strength -= Math.max(0, (view.opponents ?? 1) - 1) * 0.04;
  strength += (view.lateness ?? 0) * 0.05;
  const noise = (rng.float() - 0.5) * 0.12;
  const s = strength + noise;

  const sizeRaise = (fraction) => {
    const target = Math.round((pot * fraction) / bigBlind) * bigBlind + toCall;
    return Math.min(stack, Math.max(minRaise, target));
  };
  const raise = (fraction) => {
    const amount = sizeRaise(fraction);
    return amount >= stack ? { type: 'raise', amount: stack } : { type: 'raise', amount };
  };

  if (canCheck) {
    if (canRaise && s > 0.72) return raise(rng.chance(0.5) ? 0.75 : 0.5);
    if (canRaise && s > 0.5 && rng.chance(0.35)) return raise(0.5);
    if (canRaise && rng.chance(0.06 + (view.lateness ?? 0) * 0.06)) return raise(0.5);
    return { type: 'check' };
  }
  const odds = toCall / (pot + toCall);
  const commitment = toCall / Math.max(1, stack);
  if (canRaise && s > 0.85 && rng.chance(0.6)) return raise(rng.chance(0.3) ? 1 : 0.75);
  if (canRaise && s > 0.7 && rng.chance(0.25)) return raise(0.6);
  if (s > odds + 0.12 + commitment * 0.25) return { type: 'call' };
  if (s > odds - 0.02 && commitment < 0.15 && rng.chance(0.5)) return { type: 'call' };
  return { type: 'fold' };
}

/** A human-like pause before acting, in milliseconds. */
export function thinkTime(view, pace, rng) {
  const { botThinkMin: lo, botThinkMax: hi } = pace;
  let t = lo + rng.float() * (hi - lo);
  if (view.canCheck && rng.chance(0.3)) t = lo * (0.6 + rng.float() * 0.4);
  if (view.toCall > view.stack * 0.3) t *= 1.4;
  return Math.round(t);
}

const FIRST = ['Maya', 'Leo', 'Nora', 'Ivan', 'Zoe', 'Omar', 'Lena', 'Hugo', 'Ada', 'Felix', 'Iris', 'Jonas', 'Mila', 'Ravi', 'Suki', 'Theo', 'Vera', 'Kai', 'Elif', 'Bruno'];

export function botIdentity(rng, { avatars = 12, frames = 8 } = {}) {
  return {
    name: `${rng.pick(FIRST)}${rng.chance(0.5) ? rng.range(1, 99) : ''}`,
    avatar: rng.int(avatars),
    frame: rng.chance(0.5) ? 0 : rng.int(frames),
  };
}

// A bot's decision: pure, from what the bot can see (its cards, the board, the amounts), its
// style and a random source. Before the flop a style plays a share of the starting hands; after
// it strength comes from the made hand and draws, and pot odds and position decide between
// folding, calling and raising, tilted by the style.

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
 * How a bot plays, as a person's habits. Preflop each style plays the share of starting hands
 * given here (the best ones first, wider on the button): `open` raises first in, `play` enters
 * an unraised pot at all (limping what it does not raise), `defend` calls a raise, `reraise`
 * raises a raise. After the flop `aggression` scales how often it bets and raises, and
 * `looseness` how thin it calls. The ranges are what a table of such players shows over many
 * hands (VPIP: put chips in preflop voluntarily; PFR: raised preflop), held by the tests.
 */
export const STYLES = Object.freeze({
  'loose-passive': Object.freeze({ open: 0.05, play: 0.56, defend: 0.38, reraise: 0.012, aggression: 0.45, looseness: 0.1, vpip: [0.4, 0.6], pfr: [0.03, 0.1] }),
  'tight-aggressive': Object.freeze({ open: 0.17, play: 0.2, defend: 0.1, reraise: 0.045, aggression: 1.3, looseness: -0.03, vpip: [0.16, 0.26], pfr: [0.11, 0.2] }),
  'loose-aggressive': Object.freeze({ open: 0.29, play: 0.36, defend: 0.22, reraise: 0.08, aggression: 1.6, looseness: 0.05, vpip: [0.3, 0.45], pfr: [0.2, 0.34] }),
});
export const STYLE_NAMES = Object.freeze(Object.keys(STYLES));

// Every starting hand's strength, strongest first, to place a hand among all 1326.
const ALL_STARTS = (() => {
  const v = [];
  for (let a = 0; a < 52; a++) for (let b = a + 1; b < 52; b++) v.push(preflopStrength([a, b]));
  return v.sort((x, y) => y - x);
})();

/**
 * Where a starting hand stands among all of them: 0 the best, near 1 the worst. Hands of equal
 * strength share their stretch at random, so a style's share of hands holds exactly on average.
 */
export function startingRank(hole, rng) {
  const s = preflopStrength(hole);
  let stronger = 0;
  while (stronger < ALL_STARTS.length && ALL_STARTS[stronger] > s) stronger++;
  let equal = 0;
  while (stronger + equal < ALL_STARTS.length && ALL_STARTS[stronger + equal] === s) equal++;
  return (stronger + rng.float() * equal) / ALL_STARTS.length;
}

function raiseSizer({ pot, toCall, stack, minRaise, bigBlind }) {
  return (fraction) => {
    const target = Math.round((pot * fraction) / bigBlind) * bigBlind + toCall;
    const amount = Math.min(stack, Math.max(minRaise, target));
    return { type: 'raise', amount: amount >= stack ? stack : amount };
  };
}

function decidePreflop(view, rng, style) {
  const { toCall, canRaise, canCheck, bigBlind, bet, stack } = view;
  // Later position plays wider; a raise in front (more than the big blind to match) narrows.
  const widen = 1 + (view.lateness ?? 0) * 0.35;
  const rank = startingRank(view.hole, rng);
  const raise = raiseSizer(view);
  const raised = bet + toCall > bigBlind;
  if (!raised) {
    if (canRaise && rank < style.open * widen) {
      // An open of two and a half to three and a half big blinds.
      const target = Math.round((2.5 + rng.float()) * bigBlind) - bet;
      return { type: 'raise', amount: Math.min(stack, Math.max(view.minRaise, target)) };
    }
    if (canCheck) return { type: 'check' };
    return rank < style.play * widen ? { type: 'call' } : { type: 'fold' };
  }
  // Facing a raise: the share of the stack it costs narrows the calls.
  const commitment = toCall / Math.max(1, stack);
  if (canRaise && rank < style.reraise * widen) return raise(rng.chance(0.2) ? 2 : 1);
  if (rank < style.defend * widen * Math.max(0.25, 1 - commitment * 1.5)) return { type: 'call' };
  return canCheck ? { type: 'check' } : { type: 'fold' };
}

/**
 * view: { hole, board, toCall, pot, stack, bet, minRaise, canRaise, canCheck, bigBlind,
 * opponents, lateness (0 early .. 1 on the button) }; style: one of STYLES (tight-aggressive
 * when none is given). Returns { type, amount? } for the engine.
 */
export function decide(view, rng, style = STYLES['tight-aggressive']) {
  if (view.board.length === 0) return decidePreflop(view, rng, style);
  const { hole, board, toCall, pot, stack, canRaise, canCheck } = view;
  let strength = postflopStrength(hole, board);
  // More opponents make a given hand worth less; late position makes it worth a little more.
  strength -= Math.max(0, (view.opponents ?? 1) - 1) * 0.04;
  strength += (view.lateness ?? 0) * 0.05;
  const noise = (rng.float() - 0.5) * 0.12;
  const s = strength + noise;
  const raise = raiseSizer(view);
  const often = (p) => rng.chance(Math.min(1, p * style.aggression));

  if (canCheck) {
    if (canRaise && s > 0.72 && often(0.75)) return raise(rng.chance(0.5) ? 0.75 : 0.5);
    if (canRaise && s > 0.5 && often(0.35)) return raise(0.5);
    if (canRaise && often(0.06 + (view.lateness ?? 0) * 0.06)) return raise(0.5);
    return { type: 'check' };
  }
  const odds = toCall / (pot + toCall);
  const commitment = toCall / Math.max(1, stack);
  if (canRaise && s > 0.85 && often(0.6)) return raise(rng.chance(0.3) ? 1 : 0.75);
  if (canRaise && s > 0.7 && often(0.25)) return raise(0.6);
  const bar = odds + 0.12 + commitment * 0.25 - style.looseness;
  if (s > bar) return { type: 'call' };
  if (s > bar - 0.14 && commitment < 0.15 && rng.chance(0.5)) return { type: 'call' };
  return { type: 'fold' };
}

/** A standard normal draw (Box-Muller). */
function normal(rng) {
  const u = Math.max(Number.EPSILON, rng.float());
  return Math.sqrt(-2 * Math.log(u)) * Math.cos(2 * Math.PI * rng.float());
}

/**
 * A person's pause before acting, in milliseconds: log-normal round a median, as reaction
 * times are; a check is quicker, a decision that costs much of the stack or faces a big pot
 * takes longer. Never under the pace's minimum nor over its maximum (which leaves the turn
 * timer room).
 */
export function thinkTime(view, pace, rng) {
  const { botThinkMin: lo, botThinkMedian: median, botThinkMax: hi } = pace;
  const commitment = view.toCall / Math.max(1, view.stack);
  const potShare = view.pot / Math.max(1, view.stack + view.bet);
  let m = median * (view.canCheck ? 0.8 : 1.1);
  // Big decisions: much of the stack at risk, or a pot that has grown large against it.
  m *= 1 + Math.min(1.5, commitment * 2.5) + Math.min(0.6, potShare * 0.3);
  if (view.board.length === 0 && view.canCheck) m *= 0.85;
  const t = m * Math.exp(0.4 * normal(rng));
  return Math.round(Math.max(lo, Math.min(hi, t)));
}

/** The style for a bot sitting down: the one least seen among `seated` styles, ties at random. */
export function styleFor(seated, rng) {
  const count = (name) => seated.filter((s) => s === name).length;
  const fewest = Math.min(...STYLE_NAMES.map(count));
  return rng.pick(STYLE_NAMES.filter((n) => count(n) === fewest));
}

const FIRST = ['Maya', 'Leo', 'Nora', 'Ivan', 'Zoe', 'Omar', 'Lena', 'Hugo', 'Ada', 'Felix', 'Iris', 'Jonas', 'Mila', 'Ravi', 'Suki', 'Theo', 'Vera', 'Kai', 'Elif', 'Bruno'];

export function botIdentity(rng, { avatars = 12, frames = 8 } = {}) {
  return {
    name: `${rng.pick(FIRST)}${rng.chance(0.5) ? rng.range(1, 99) : ''}`,
    avatar: rng.int(avatars),
    frame: rng.chance(0.5) ? 0 : rng.int(frames),
  };
}

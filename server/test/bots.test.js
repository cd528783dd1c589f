import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startHand, legalActions, act } from '../src/engine/hand.js';
import { shuffledDeck } from '../src/engine/cards.js';
import { seededRandom } from '../src/util/random.js';
import { decide, thinkTime, styleFor, STYLES, STYLE_NAMES } from '../src/bots/strategy.js';
import { botView } from '../src/bots/view.js';
import { DEFAULT_PACE } from '../src/rooms/pace.js';

const BB = 100;

/**
 * Plays `hands` seeded hands at a five-seat table straight on the engine, each seat with a
 * style (or 'folder': a person who folds every hand preflop, checking when free). Every seat
 * starts each hand with 100 big blinds; a hand is played until its flop. Returns per-seat
 * counts (dealt, vpip, pfr) and how many hands reached the flop.
 */
function playHands({ seats, hands, seed }) {
  const rng = seededRandom(seed);
  const stats = seats.map(() => ({ dealt: 0, vpip: 0, pfr: 0 }));
  let flops = 0;
  let button = 0;
  for (let h = 0; h < hands; h++) {
    button = (button + 1) % seats.length;
    const players = seats.map((_, seat) => ({ seat, stack: 100 * BB }));
    let { state } = startHand({ players, button, smallBlind: BB / 2, bigBlind: BB, deck: shuffledDeck(rng) });
    const put = new Set();
    const raised = new Set();
    for (const s of stats) s.dealt++;
    while (!state.done) {
      const la = legalActions(state);
      const who = seats[la.seat];
      const preflop = state.board.length === 0;
      let a;
      if (who === 'folder') a = la.canCheck ? { type: 'check' } : { type: 'fold' };
      else a = decide(botView(state, la, BB), rng, STYLES[who]);
      if (a.type === 'check' && !la.canCheck) a = { type: 'fold' };
      if (preflop && (a.type === 'call' || a.type === 'bet')) put.add(la.seat);
      if (preflop && a.type === 'raise') put.add(la.seat), raised.add(la.seat);
      ({ state } = act(state, la.seat, a));
      // What is counted here is settled preflop; the streets after it are other tests' matter.
      if (state.board.length > 0) {
        flops++;
        break;
      }
    }
    for (const seat of put) stats[seat].vpip++;
    for (const seat of raised) stats[seat].pfr++;
  }
  return { stats, flops };
}

test('each bot style holds its stated VPIP and PFR ranges over 10,000 seeded hands, in every mix of tables', () => {
  const tables = [
    { name: 'a mixed table', seats: ['loose-passive', 'tight-aggressive', 'loose-aggressive', 'loose-passive', 'tight-aggressive'], seed: 11 },
    { name: 'a table of one style each (loose-passive)', seats: Array(5).fill('loose-passive'), seed: 12 },
    { name: 'a table of one style each (tight-aggressive)', seats: Array(5).fill('tight-aggressive'), seed: 13 },
    { name: 'a table of one style each (loose-aggressive)', seats: Array(5).fill('loose-aggressive'), seed: 14 },
    { name: 'four bots and a person who folds', seats: ['folder', 'loose-aggressive', 'loose-passive', 'tight-aggressive', 'loose-passive'], seed: 15 },
  ];
  for (const { name, seats, seed } of tables) {
    const { stats } = playHands({ seats, hands: 10_000, seed });
    const byStyle = new Map();
    seats.forEach((style, seat) => {
      if (style === 'folder') return;
      const t = byStyle.get(style) ?? { dealt: 0, vpip: 0, pfr: 0 };
      for (const k of ['dealt', 'vpip', 'pfr']) t[k] += stats[seat][k];
      byStyle.set(style, t);
    });
    for (const [style, t] of byStyle) {
      const { vpip: [vLo, vHi], pfr: [pLo, pHi] } = STYLES[style];
      const vpip = t.vpip / t.dealt;
      const pfr = t.pfr / t.dealt;
      console.log(`${name}: ${style} VPIP ${(vpip * 100).toFixed(1)} % PFR ${(pfr * 100).toFixed(1)} %`);
      assert.ok(vpip >= vLo && vpip <= vHi, `${name}: ${style} VPIP ${vpip.toFixed(3)} outside ${vLo}..${vHi}`);
      assert.ok(pfr >= pLo && pfr <= pHi, `${name}: ${style} PFR ${pfr.toFixed(3)} outside ${pLo}..${pHi}`);
    }
  }
});

test('with a person who folds every hand preflop, most hands at a five-seat table still reach the flop', () => {
  const seats = ['folder', 'loose-aggressive', 'loose-passive', 'tight-aggressive', 'loose-passive'];
  const { flops } = playHands({ seats, hands: 10_000, seed: 21 });
  console.log(`hands reaching the flop with a folding person: ${flops} of 10000 (${((flops / 10_000) * 15).toFixed(1)} of 15)`);
  assert.ok(flops / 10_000 > 0.6, `${flops} of 10,000 hands reached the flop`);
});

test('bots think like people: never under 0.8 s, within the turn, longer on big decisions', () => {
  const rng = seededRandom(5);
  const base = { hole: [0, 13], board: [], pot: 300, stack: 10_000, bet: 0, minRaise: 200, canRaise: true, bigBlind: BB, opponents: 3, lateness: 0.5 };
  const spots = [
    { name: 'a free check', view: { ...base, toCall: 0, canCheck: true } },
    { name: 'calling a big blind', view: { ...base, toCall: BB, canCheck: false } },
    { name: 'half the stack to call', view: { ...base, toCall: 5000, pot: 6000, canCheck: false } },
    { name: 'all in to call, board out', view: { ...base, board: [1, 2, 3, 4, 5], toCall: 10_000, pot: 12_000, canCheck: false } },
  ];
  const medians = spots.map(({ name, view }) => {
    const times = Array.from({ length: 2000 }, () => thinkTime(view, DEFAULT_PACE, rng)).sort((a, b) => a - b);
    assert.ok(times[0] >= 800, `${name}: ${times[0]} ms is quicker than a person`);
    assert.ok(times.at(-1) <= DEFAULT_PACE.botThinkMax && DEFAULT_PACE.botThinkMax < DEFAULT_PACE.turn, `${name}: within the turn`);
    assert.ok(new Set(times).size > 100, `${name}: drawn, not fixed`);
    return times[1000];
  });
  assert.ok(medians[0] < medians[1], `a check is quicker than a call (${medians})`);
  assert.ok(medians[2] > 1.5 * medians[1] && medians[3] > 1.5 * medians[1], `big decisions take longer (${medians})`);
});

test('bots sitting down take the style least seen at the table, so a table has a mix', () => {
  const rng = seededRandom(3);
  for (let run = 0; run < 50; run++) {
    const seated = [];
    for (let i = 0; i < 3; i++) seated.push(styleFor(seated, rng));
    assert.deepEqual([...seated].sort(), [...STYLE_NAMES].sort(), 'three bots: one of each style');
    seated.push(styleFor(seated, rng));
    assert.equal(new Set(seated).size, 3);
  }
});

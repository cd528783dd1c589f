import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startHand, act, timeout, leave, legalActions, blindSeats, nextButton, buildPots, splitPot, ActionError } from '../src/engine/hand.js';
import { evaluate, bestHands } from '../src/engine/evaluator.js';
import { parseCard, shuffledDeck } from '../src/engine/cards.js';
import { seededRandom } from '../src/util/random.js';

const cards = (s) => s.split(/\s+/).filter(Boolean).map(parseCard);

/** A deck in the client's layout: holes[seat] = "Ah Kd", board = five cards; the rest filled. */
function deckFor(holes, board) {
  const deck = new Array(52).fill(null);
  for (const [seat, h] of Object.entries(holes)) {
    const [a, b] = cards(h);
    deck[Number(seat)] = a;
    deck[Number(seat) + 5] = b;
  }
  cards(board).forEach((c, i) => (deck[12 + i] = c));
  const used = new Set(deck.filter((c) => c !== null));
  const rest = Array.from({ length: 52 }, (_, i) => i).filter((c) => !used.has(c));
  return deck.map((c) => (c === null ? rest.shift() : c));
}

/** Plays scripted actions: a list of [seat, type, amount?]; returns the final state and all events. */
function play(setup, script) {
  let { state, events } = startHand(setup);
  const all = [...events];
  for (const [seat, type, amount] of script) {
    ({ state, events } = act(state, seat, { type, amount }));
    all.push(...events);
  }
  return { state, events: all };
}

const total = (state) => state.players.reduce((s, p) => s + p.stack, 0);

test('showdowns with known outcomes', () => {
  const cases = [
    {
      name: 'three all-ins make a main pot and two side pots, each won by the best hand in it',
      players: [{ seat: 0, stack: 100 }, { seat: 1, stack: 300 }, { seat: 2, stack: 600 }, { seat: 3, stack: 1000 }],
      holes: { 0: 'As Ah', 1: 'Ks Kh', 2: 'Qs Qh', 3: '7c 2d' },
      board: '3c 8d 9h Js 4c',
      // button 3: sb 0, bb 1, first to act 2.
      button: 3,
      script: [[2, 'raise', 600], [3, 'bet'], [0, 'raise', 95], [1, 'raise', 290]],
      // main 4*100, side1 3*200 (1,2,3), side2 2*300 (2,3); seat 3's uncalled 400 comes back.
      pots: [[400, [0]], [600, [1]], [600, [2]]],
      stacks: { 0: 400, 1: 600, 2: 600, 3: 400 },
    },
    {
      name: 'split pot with an odd chip: the first winner clockwise from the button gets it',
      players: [{ seat: 0, stack: 1000 }, { seat: 1, stack: 1000 }, { seat: 2, stack: 1000 }],
      holes: { 0: '2c 3d', 1: '4c 5d', 2: '2d 3c' },
      board: 'As Ks Qs Js Ts',
      button: 0,
      // sb 1 posts 5 and folds; seat 0 calls, seat 2 checks; then check down. Pot 25.
      script: [[0, 'bet'], [1, 'fold'], [2, 'check'], [2, 'check'], [0, 'check'], [2, 'check'], [0, 'check'], [2, 'check'], [0, 'check']],
      pots: [[25, [0, 2]]],
      stacks: { 0: 1002, 1: 995, 2: 1003 },
      name0: 'Royal Flush',
    },
    {
      name: 'the wheel is a straight, and beats three of a kind',
      players: [{ seat: 1, stack: 500 }, { seat: 3, stack: 500 }],
      holes: { 1: 'Ad 2c', 3: 'Kh Kd' },
      board: '3s 4h 5c Ks 9d',
      button: 1,
      script: [[1, 'raise', 495], [3, 'bet']],
      pots: [[1000, [1]]],
      stacks: { 1: 1000, 3: 0 },
      name0: 'Straight',
    },
    {
      name: 'the kicker decides between two pairs of aces',
      players: [{ seat: 0, stack: 200 }, { seat: 4, stack: 200 }],
      holes: { 0: 'Ac Kd', 4: 'Ah Qd' },
      board: 'As 7c 8h 2s 3d',
      button: 0,
      script: [[0, 'raise', 195], [4, 'bet']],
      pots: [[400, [0]]],
      stacks: { 0: 400, 4: 0 },
      name0: 'Pair',
    },
    {
      name: 'when the board plays, both split',
      players: [{ seat: 2, stack: 300 }, { seat: 3, stack: 300 }],
      holes: { 2: '2c 3d', 3: '2d 4c' },
      board: 'Ts Jh Qd Kc Ac',
      button: 2,
      script: [[2, 'raise', 295], [3, 'bet']],
      pots: [[600, [2, 3]]],
      stacks: { 2: 300, 3: 300 },
    },
  ];
  for (const c of cases) {
    const start = c.players.reduce((s, p) => s + p.stack, 0);
    const { state, events } = play(
      { players: c.players, button: c.button, smallBlind: 5, bigBlind: 10, deck: deckFor(c.holes, c.board) },
      c.script,
    );
    assert.ok(state.done, c.name);
    assert.deepEqual(state.result.pots.map((p) => [p.amount, p.winners.map((w) => w.seat).sort()]), c.pots, c.name);
    assert.deepEqual(Object.fromEntries(state.players.map((p) => [p.seat, p.stack])), c.stacks, c.name);
    assert.equal(total(state), start, c.name);
    if (c.name0) assert.equal(state.result.pots[0].handName, c.name0, c.name);
    assert.equal(events.at(-1).type, 'end', c.name);
  }
});

test('evaluator wrapper refuses what pokersolver would misread', () => {
  for (const bad of [[0, 1, 2, 3], [0, 1, 2, 3, 3], [0, 1, 2, 3, 52], [0, 1, 2, 3, -1], [0, 1, 2, 3, 4.5], [0, 1, 2, 3, '4']]) {
    assert.throws(() => evaluate(bad), RangeError, JSON.stringify(bad));
  }
  // Tens are read as tens: T-J-Q-K-A of mixed suits is a straight, not a high card.
  assert.equal(evaluate(cards('Tc Jd Qh Ks Ac')).name, 'Straight');
  assert.equal(evaluate(cards('Th Jh Qh Kh Ah 2c 3c')).name, 'Royal Flush');
  const [fh, flush] = [evaluate(cards('2c 2d 2h 3c 3d')), evaluate(cards('2s 7s 9s Js Ks'))];
  assert.deepEqual(bestHands([flush, fh]), [1]);
});

test('button and blinds rotate clockwise; heads-up the button posts the small blind', () => {
  assert.deepEqual(blindSeats([0, 2, 4], 4), { sbSeat: 0, bbSeat: 2 });
  assert.deepEqual(blindSeats([1, 3], 3), { sbSeat: 3, bbSeat: 1 });
  assert.equal(nextButton([0, 2, 4], null), 0);
  assert.equal(nextButton([0, 2, 4], 2), 4);
  assert.equal(nextButton([0, 2, 4], 4), 0);
  assert.equal(nextButton([1, 3], 2), 3);
  const { state, events } = startHand({ players: [{ seat: 1, stack: 100 }, { seat: 3, stack: 100 }], button: 3, smallBlind: 3, bigBlind: 6, deck: shuffledDeck(seededRandom(3)) });
  assert.deepEqual(events.filter((e) => e.type === 'post').map((e) => [e.seat, e.amount]), [[3, 3], [1, 6]]);
  assert.equal(state.toAct, 3, 'heads-up the button acts first before the flop');
});

test('a short big blind posts what it has; the others still call the full blind', () => {
  const { state } = startHand({ players: [{ seat: 0, stack: 100 }, { seat: 1, stack: 100 }, { seat: 2, stack: 4 }], button: 0, smallBlind: 5, bigBlind: 10, deck: shuffledDeck(seededRandom(1)) });
  assert.equal(state.players[2].allIn, true);
  assert.equal(legalActions(state).toCall, 10);
});

test('betting rules: minimum raise, incomplete all-in, uncalled bet returned', () => {
  const deck = shuffledDeck(seededRandom(9));
  const base = { players: [{ seat: 0, stack: 1000 }, { seat: 1, stack: 1000 }, { seat: 2, stack: 35 }], button: 0, smallBlind: 5, bigBlind: 10, deck };
  let { state } = startHand(base); // sb 1, bb 2 (35 chips), seat 0 first
  assert.equal(legalActions(state).minRaise, 20, 'call 10 plus a raise of at least 10');
  assert.throws(() => act(state, 0, { type: 'raise', amount: 15 }), ActionError);
  ({ state } = act(state, 0, { type: 'raise', amount: 30 })); // raise to 30 (increment 20)
  ({ state } = act(state, 1, { type: 'bet' })); // call 25 more
  ({ state } = act(state, 2, { type: 'raise', amount: 25 })); // all in to 35: increment 5, not a full raise
  assert.equal(state.toAct, 0);
  assert.equal(legalActions(state).canRaise, false, 'an incomplete raise does not reopen the betting');
  assert.throws(() => act(state, 0, { type: 'raise', amount: 100 }), ActionError);
  ({ state } = act(state, 0, { type: 'bet' }));
  ({ state } = act(state, 1, { type: 'bet' }));
  assert.equal(state.street, 1);
  // Flop: seat 1 bets 200, seat 0 folds: the 200 nobody called goes back to seat 1.
  ({ state } = act(state, 1, { type: 'raise', amount: 200 }));
  const r = act(state, 0, { type: 'fold' });
  // Seat 2 is all in, so the hand runs out to a showdown between seats 1 and 2.
  assert.ok(r.events.some((e) => e.type === 'refund' && e.seat === 1 && e.amount === 200));
  assert.ok(r.state.done);
  assert.equal(total(r.state), 2035);
});

test('turn timer checks when it can and folds when it cannot', () => {
  let { state } = startHand({ players: [{ seat: 0, stack: 100 }, { seat: 1, stack: 100 }, { seat: 2, stack: 100 }], button: 0, smallBlind: 5, bigBlind: 10, deck: shuffledDeck(seededRandom(5)) });
  let r = timeout(state); // seat 0 faces 10: folds
  assert.deepEqual(r.events[0], { type: 'action', action: 'fold', seat: 0, bet: 0, stack: 100, added: 0 });
  r = act(r.state, 1, { type: 'bet' }); // sb completes
  r = timeout(r.state); // bb may check
  assert.equal(r.events[0].action, 'check');
  assert.equal(r.state.street, 1);
});

test('a player leaving mid-hand is folded, in turn or not', () => {
  const setup = { players: [{ seat: 0, stack: 100 }, { seat: 1, stack: 100 }, { seat: 3, stack: 100 }], button: 0, smallBlind: 5, bigBlind: 10, deck: shuffledDeck(seededRandom(7)) };
  let { state } = startHand(setup); // seat 0 to act
  let r = leave(state, 3); // bb leaves out of turn
  assert.equal(r.state.toAct, 0);
  assert.ok(r.state.players.find((p) => p.seat === 3).folded);
  r = leave(r.state, 0); // the player to act leaves: seat 1 wins the blinds
  assert.ok(r.state.done);
  assert.deepEqual(r.state.result.pots[0].winners, [{ seat: 1, amount: 15 }]);
  assert.equal(total(r.state), 300);
});

test('actions out of turn, after the end, or malformed are refused without touching the state', () => {
  const { state } = startHand({ players: [{ seat: 0, stack: 100 }, { seat: 1, stack: 100 }], button: 0, smallBlind: 5, bigBlind: 10, deck: shuffledDeck(seededRandom(2)) });
  const before = structuredClone(state);
  for (const [seat, a] of [[1, { type: 'fold' }], [0, { type: 'check' }], [0, { type: 'raise', amount: -5 }], [0, { type: 'raise', amount: 12.5 }], [0, { type: 'raise', amount: 101 }], [0, { type: 'raise', amount: NaN }], [0, { type: 'steal' }], [0, null]]) {
    assert.throws(() => act(state, seat, a), ActionError, JSON.stringify([seat, a]));
  }
  assert.deepEqual(state, before);
});

test('pots and odd chips', () => {
  assert.deepEqual(buildPots([{ seat: 0, committed: 50, folded: false }, { seat: 1, committed: 100, folded: true }, { seat: 2, committed: 100, folded: false }]), [{ amount: 150, eligible: [0, 2] }, { amount: 100, eligible: [2] }]);
  // A folded player's chips above every live player's go to the pot below.
  assert.deepEqual(buildPots([{ seat: 0, committed: 40, folded: false }, { seat: 1, committed: 90, folded: true }]), [{ amount: 130, eligible: [0] }]);
  assert.deepEqual(splitPot(11, [4, 1], 3), [{ seat: 4, amount: 6 }, { seat: 1, amount: 5 }]);
  assert.deepEqual(splitPot(10, [0, 2, 3], 2), [{ seat: 3, amount: 4 }, { seat: 0, amount: 3 }, { seat: 2, amount: 3 }]);
});

test('property: chips are conserved over 10,000 random hands', () => {
  const rng = seededRandom(20240601);
  let hands = 0;
  let showdowns = 0;
  let sidePots = 0;
  while (hands < 10000) {
    const n = rng.range(2, 5);
    const seats = [0, 1, 2, 3, 4].sort(() => rng.float() - 0.5).slice(0, n).sort();
    const players = seats.map((seat) => ({ seat, stack: rng.chance(0.3) ? rng.range(1, 30) : rng.range(30, 3000) }));
    const start = players.reduce((s, p) => s + p.stack, 0);
    let { state } = startHand({ players, button: rng.pick(seats), smallBlind: 5, bigBlind: 10, deck: shuffledDeck(rng) });
    let steps = 0;
    while (!state.done) {
      assert.ok(steps++ < 200, 'a hand ends');
      const la = legalActions(state);
      const roll = rng.float();
      let a;
      if (roll < 0.05) ({ state } = leave(state, rng.pick(state.players.map((p) => p.seat))));
      else {
        if (roll < 0.2) a = { type: 'fold' };
        else if (roll < 0.5) a = { type: la.canCheck ? 'check' : 'bet' };
        else if (roll < 0.6) a = { type: 'bet' };
        else if (roll < 0.65) ({ state } = timeout(state));
        else a = { type: 'raise', amount: rng.chance(0.2) ? la.maxRaise : rng.range(la.minRaise, la.maxRaise) };
        if (a) {
          try {
            ({ state } = act(state, la.seat, a));
          } catch (e) {
            assert.ok(e instanceof ActionError);
            assert.ok(!la.canRaise && a.type !== 'fold', `${e.message}`);
          }
        }
      }
      const inPlay = state.players.reduce((s, p) => s + p.stack + (state.done ? 0 : p.committed), 0);
      assert.equal(inPlay, start);
    }
    assert.ok(state.players.every((p) => p.stack >= 0 && Number.isSafeInteger(p.stack)));
    if (state.result.showdown) showdowns++;
    if (state.result.pots.length > 1) sidePots++;
    hands++;
  }
  assert.ok(showdowns > 1000 && sidePots > 100, `varied hands (${showdowns} showdowns, ${sidePots} with side pots)`);
});

test('bots: 10,000 hands between bots conserve chips, and stronger hands play stronger', async () => {
  const { decide, preflopStrength } = await import('../src/bots/strategy.js');
  const { potTotal } = await import('../src/engine/hand.js');
  const rng = seededRandom(77);
  const raisedWith = { strong: [0, 0], weak: [0, 0] };
  for (let hand = 0; hand < 10000; hand++) {
    const seats = [0, 1, 2, 3, 4].filter(() => rng.chance(0.8));
    if (seats.length < 2) continue;
    const players = seats.map((seat) => ({ seat, stack: rng.range(10, 400) * 10 }));
    const start = players.reduce((a, p) => a + p.stack, 0);
    let { state } = startHand({ players, button: rng.pick(seats), smallBlind: 5, bigBlind: 10, deck: shuffledDeck(rng) });
    while (!state.done) {
      const la = legalActions(state);
      const p = state.players.find((x) => x.seat === la.seat);
      const view = { hole: p.hole, board: state.board, toCall: la.toCall, pot: potTotal(state), stack: la.stack, bet: la.bet, minRaise: la.minRaise, canRaise: la.canRaise, canCheck: la.canCheck, bigBlind: 10, opponents: state.players.filter((x) => !x.folded).length - 1, lateness: rng.float() };
      const a = decide(view, rng);
      if (state.board.length === 0 && p.bet <= 10) {
        const bucket = preflopStrength(p.hole) >= 0.5 ? 'strong' : preflopStrength(p.hole) < 0.2 ? 'weak' : null;
        if (bucket) raisedWith[bucket][a.type === 'raise' ? 0 : 1]++;
      }
      assert.ok(!(a.type === 'fold' && la.canCheck), 'a bot never folds when it may check');
      ({ state } = act(state, la.seat, a));
    }
    assert.equal(state.players.reduce((a, p) => a + p.stack, 0), start);
  }
  const rate = ([r, n]) => r / (r + n);
  assert.ok(rate(raisedWith.strong) > 3 * rate(raisedWith.weak), `strong hands raise more (${rate(raisedWith.strong).toFixed(2)} vs ${rate(raisedWith.weak).toFixed(2)})`);
});

test('random sources: seeded ones repeat, the crypto one stays in range', async () => {
  const { cryptoRandom } = await import('../src/util/random.js');
  const a = seededRandom(5);
  const b = seededRandom(5);
  assert.deepEqual(Array.from({ length: 20 }, () => a.int(1000)), Array.from({ length: 20 }, () => b.int(1000)));
  for (const rng of [cryptoRandom(), seededRandom(9)]) {
    const seen = new Set();
    for (let i = 0; i < 5000; i++) {
      const f = rng.float();
      assert.ok(f >= 0 && f < 1);
      const n = rng.int(7);
      assert.ok(Number.isInteger(n) && n >= 0 && n < 7);
      seen.add(n);
      assert.equal(typeof rng.chance(0.5), 'boolean');
    }
    assert.equal(seen.size, 7);
    assert.equal(new Set(shuffledDeck(rng)).size, 52);
  }
});

test('the hands still in are turned face up as soon as no more betting can happen, and only then', () => {
  const setup = (stacks) => ({
    players: stacks.map((stack, seat) => ({ seat, stack })),
    button: 0,
    smallBlind: 5,
    bigBlind: 10,
    deck: deckFor({ 0: 'As Ah', 1: 'Ks Kh', 2: 'Qs Qh' }, '3c 8d 9h Js 4c'),
  });
  const faceUps = (events) => events.map((e, i) => [e, i]).filter(([e]) => e.type === 'faceUp');
  const cases = [
    // Heads-up, button 0 posts the small blind and shoves; the big blind calls.
    { name: 'an all-in called before the flop', stacks: [500, 500], script: [[0, 'raise', 495], [1, 'bet']], shown: [0, 1] },
    // Three players: two all in, the third covers them and calls: no one left to bet against.
    { name: 'one player covers the all-ins', stacks: [200, 300, 2000], script: [[0, 'raise', 200], [1, 'raise', 295], [2, 'bet']], shown: [0, 1, 2] },
    { name: 'a fold leaves an all-in and a caller', stacks: [500, 500, 500], script: [[0, 'raise', 500], [1, 'fold'], [2, 'bet']], shown: [0, 2] },
    { name: 'betting goes on while two can still bet', stacks: [500, 500, 500], script: [[0, 'bet'], [1, 'bet'], [2, 'check']], shown: null },
  ];
  for (const c of cases) {
    const { events } = play(setup(c.stacks), c.script);
    const found = faceUps(events);
    if (!c.shown) {
      assert.equal(found.length, 0, c.name);
      continue;
    }
    assert.equal(found.length, 1, c.name);
    const [ev, at] = found[0];
    assert.deepEqual(ev.hands.map((h) => h.seat), c.shown, c.name);
    const deck = setup(c.stacks).deck;
    for (const h of ev.hands) assert.deepEqual(h.cards, [deck[h.seat], deck[h.seat + 5]], c.name);
    assert.ok(events.findIndex((e) => e.type === 'street') > at, `${c.name}: before the board runs out`);
  }
  // A river called all in is a plain showdown: nothing is left to run out.
  const river = play(setup([500, 500]), [[0, 'bet'], [1, 'check'], [1, 'check'], [0, 'check'], [1, 'check'], [0, 'check'], [1, 'raise', 490], [0, 'bet']]);
  assert.equal(faceUps(river.events).length, 0);
  assert.ok(river.state.done);
});

// Five scripted hands played by the engine and told by the Presenter to one seated person:
// one pot, side pots, a fold-out, a split and an uncalled bet returned at showdown. What that
// person is sent is the recorded fixture the client's table test plays back
// (test/fixtures/pot_hands.json); FELT_UPDATE_FIXTURES=1 writes it anew.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { act, startHand } from '../src/engine/hand.js';
import { parseCard } from '../src/engine/cards.js';
import { Presenter } from '../src/rooms/presenter.js';

const FIXTURE = new URL('./fixtures/pot_hands.json', import.meta.url);
const M = 1_000_000;
// Only what the table shows of the pot, the bets and the win; the turns add nothing here.
const SHOWN = new Set(['BlindBet', 'PassCard', 'BET', 'RAISE', 'ALLIN', 'CHECK', 'FOLD', 'ChipsUpdate', 'CenterCardOpen', 'WIN', 'RevealCards', 'ChipsShare', 'ChipsShare2', 'StartWinShare']);

/** A deck with the given hole cards (seat → two cards) and board, the rest in order. */
function deckOf(holes, board) {
  const deck = new Array(52).fill(null);
  for (const [seat, [a, b]] of Object.entries(holes)) {
    deck[Number(seat)] = parseCard(a);
    deck[Number(seat) + 5] = parseCard(b);
  }
  board.forEach((c, i) => (deck[12 + i] = parseCard(c)));
  const used = new Set(deck.filter((c) => c !== null));
  const rest = [...Array(52).keys()].filter((c) => !used.has(c));
  return deck.map((c) => (c === null ? rest.shift() : c));
}

/** Plays one hand to its end; returns the records seat 0's player was sent, in order. */
function play({ stacks, button, holes, board, actions }) {
  const sent = [];
  const viewer = { kind: 'human', seat: 0, id: 1, name: 'Ada', session: { emit: (name, record) => sent.push({ event: name, record }) } };
  const others = new Map(Object.keys(stacks).filter((s) => s !== '0').map((s) => [Number(s), { kind: 'bot', seat: Number(s), id: 100 + Number(s) }]));
  const seats = { humans: () => [viewer], at: (s) => (s === 0 ? viewer : others.get(s)), occupants: () => [viewer, ...others.values()] };
  const presenter = new Presenter({ seats, bigBlind: 6 * M, turnShown: 10 });
  const players = Object.entries(stacks).map(([seat, stack]) => ({ seat: Number(seat), stack }));
  let { state, events } = startHand({ players, button, smallBlind: 3 * M, bigBlind: 6 * M, deck: deckOf(holes, board) });
  const hand = { state, participants: new Map(players.map((p) => [p.seat, { id: p.seat === 0 ? 1 : 100 + p.seat }])) };
  const show = (evs) => {
    for (const ev of evs) {
      if (ev.type === 'deal') presenter.passCards(hand);
      else if (ev.type === 'showdown') hand.reveals = ev.reveals;
      else if (ev.type === 'faceUp') presenter.faceUp(ev, hand);
      else if (ev.type === 'award') presenter.award(hand, ev);
      else if (ev.type !== 'turn' && ev.type !== 'end') presenter.engineEvent(ev, hand);
    }
  };
  show(events);
  for (const [seat, action] of actions) {
    ({ state, events } = act(state, seat, action));
    hand.state = state;
    show(events);
  }
  assert.ok(state.done, 'the script plays the hand to its end');
  return { sent: sent.filter((e) => SHOWN.has(e.event)), result: state.result };
}

const call = { type: 'call' };
const check = { type: 'check' };
const fold = { type: 'fold' };
const raise = (amount) => ({ type: 'raise', amount });

const HANDS = {
  // Three players to the river; the river's bets (12M twice) are in the pot won.
  one_pot: {
    stacks: { 0: 100 * M, 1: 100 * M, 2: 100 * M },
    button: 0,
    holes: { 0: ['2c', '7d'], 1: ['6s', '6h'], 2: ['Js', 'Ah'] },
    board: ['6d', 'Jc', 'Jd', '3s', '9h'],
    actions: [[0, call], [1, call], [2, check], [1, raise(6 * M)], [2, call], [0, call], [1, check], [2, check], [0, check], [1, raise(12 * M)], [2, call], [0, fold]],
  },
  // Two short stacks all in before the flop: a main pot of 60M and a side pot of 60M.
  side_pots: {
    stacks: { 0: 20 * M, 1: 50 * M, 2: 100 * M },
    button: 0,
    holes: { 0: ['As', 'Ad'], 1: ['Kh', 'Kd'], 2: ['Ks', 'Qc'] },
    board: ['2c', '7d', '9h', 'Ts', '3s'],
    actions: [[0, raise(20 * M)], [1, raise(47 * M)], [2, call]],
  },
  // Everyone folds to a bet on the flop: the bet comes back and no hand is shown.
  fold_out: {
    stacks: { 0: 100 * M, 1: 100 * M, 2: 100 * M },
    button: 0,
    holes: { 0: ['2c', '7d'], 1: ['6s', '6h'], 2: ['Js', 'Ah'] },
    board: ['6d', 'Jc', 'Jd', '3s', '9h'],
    actions: [[0, call], [1, call], [2, check], [1, raise(6 * M)], [2, fold], [0, fold]],
  },
  // The board's straight plays for both: the pot is split.
  split: {
    stacks: { 0: 100 * M, 1: 100 * M },
    button: 0,
    holes: { 0: ['2c', '3d'], 1: ['2h', '4c'] },
    board: ['Ts', 'Jh', 'Qd', 'Kc', 'Ah'],
    actions: [[0, call], [1, check], [1, check], [0, check], [1, check], [0, check], [1, check], [0, check]],
  },
  // A covered all-in is called only up to the short stack: the rest of the raise comes back.
  uncalled_returned: {
    stacks: { 0: 30 * M, 1: 100 * M },
    button: 0,
    holes: { 0: ['Qs', 'Qd'], 1: ['9c', '9d'] },
    board: ['2c', '7d', 'Kh', '4s', '5s'],
    actions: [[0, raise(27 * M)], [1, raise(94 * M)]],
  },
};

test('the pot shown at each street and at the win is the pot played for, with every side pot apart', () => {
  const recorded = Object.fromEntries(Object.entries(HANDS).map(([name, script]) => [name, play(script)]));
  for (const [name, { sent, result }] of Object.entries(recorded)) {
    const win = sent.find((e) => e.event === 'WIN').record;
    const amounts = result.pots.map((p) => p.amount);
    assert.equal(win.PotValue, String(amounts.reduce((a, b) => a + b, 0)), name);
    assert.equal(win.Pots, amounts.join(','), name);
    // Every share names its pot, and the shares of a pot add up to it.
    const shares = sent.filter((e) => e.event.startsWith('ChipsShare')).map((e) => e.record);
    amounts.forEach((amount, i) => assert.equal(shares.filter((s) => s.Pot === i).reduce((a, s) => a + s.WinValue, 0), amount, `${name} pot ${i}`));
    // The pots of each street add up to the pot it names.
    for (const open of sent.filter((e) => e.event === 'CenterCardOpen')) {
      assert.equal(open.record.Pots.split(',').map(Number).reduce((a, b) => a + b, 0), Number(open.record.PotValue), name);
    }
  }
  assert.equal(recorded.one_pot.sent.find((e) => e.event === 'WIN').record.PotValue, String(60 * M), 'the river bets are in');
  assert.equal(recorded.side_pots.sent.find((e) => e.event === 'WIN').record.Pots, `${60 * M},${60 * M}`);
  assert.deepEqual(recorded.split.sent.filter((e) => e.event === 'ChipsShare').map((e) => e.record.WinValue), [6 * M, 6 * M]);
  const returned = (name) => recorded[name].sent.filter((e) => e.event === 'ChipsUpdate' && e.record.Returned).map((e) => e.record);
  assert.deepEqual(returned('fold_out'), [{ Seat: 1, Chips: 94 * M, Returned: 6 * M, Bet: 0 }]);
  assert.deepEqual(returned('uncalled_returned'), [{ Seat: 1, Chips: 70 * M, Returned: 70 * M, Bet: 30 * M }]);

  const fixture = Object.fromEntries(Object.entries(recorded).map(([name, { sent }]) => [name, sent]));
  const text = `${JSON.stringify(fixture, null, 1)}\n`;
  if (process.env.FELT_UPDATE_FIXTURES === '1') writeFileSync(FIXTURE, text);
  assert.equal(readFileSync(FIXTURE, 'utf8'), text, 'the recorded hands are what the server sends (FELT_UPDATE_FIXTURES=1 rewrites them)');
});

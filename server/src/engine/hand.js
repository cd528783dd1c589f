// One hand of no-limit Texas Hold'em as a pure state machine. Nothing here knows about
// sockets, clocks or randomness: the caller passes a shuffled deck and every input, and each
// call returns a new state and the list of what happened, in order.
//
// Deck layout (the same one the client reads): deck[s] and deck[s + 5] are the hole cards of
// seat s, deck[12..16] are the five board cards.
//
// Amounts: every action's amount is the number of chips the player moves from the stack to
// the table with that action. A player's `bet` is what they have put in during the current
// betting round, `committed` what they have put in during the whole hand.

import { evaluate, bestHands } from './evaluator.js';

export const STREETS = ['preflop', 'flop', 'turn', 'river'];
const BOARD_AT = 12;

export class ActionError extends Error {}

function clone(state) {
  return structuredClone(state);
}

/** Seats clockwise after `from` (exclusive), wrapping, over the players of the hand. */
function clockwise(state, from) {
  const seats = state.players.map((p) => p.seat).sort((a, b) => a - b);
  const after = seats.filter((s) => s > from);
  const before = seats.filter((s) => s <= from);
  return [...after, ...before];
}

function player(state, seat) {
  return state.players.find((p) => p.seat === seat);
}

/** Small- and big-blind seats for a button, among the seats dealt in (sorted or not). */
export function blindSeats(seats, button) {
  const sorted = [...seats].sort((a, b) => a - b);
  if (sorted.length < 2) throw new RangeError('a hand needs two players');
  const next = (s) => sorted.find((x) => x > s) ?? sorted[0];
  if (sorted.length === 2) return { sbSeat: button, bbSeat: next(button) };
  const sbSeat = next(button);
  return { sbSeat, bbSeat: next(sbSeat) };
}

/** The button of the next hand: the first seat dealt in clockwise after the previous button. */
export function nextButton(seats, previous) {
  const sorted = [...seats].sort((a, b) => a - b);
  if (previous === null || previous === undefined) return sorted[0];
  return sorted.find((s) => s > previous) ?? sorted[0];
}

/**
 * Starts a hand. players: [{ seat, stack }] with stack > 0, two to five of them.
 * Returns { state, events }.
 */
export function startHand({ players, button, smallBlind, bigBlind, deck }) {
  if (!Array.isArray(players) || players.length < 2 || players.length > 5) throw new RangeError('two to five players');
  if (!Array.isArray(deck) || deck.length !== 52 || new Set(deck).size !== 52) throw new RangeError('a full deck');
  if (!(Number.isSafeInteger(bigBlind) && bigBlind > 0 && Number.isSafeInteger(smallBlind) && smallBlind >= 0)) {
    throw new RangeError('blinds');
  }
  const seats = players.map((p) => p.seat);
  if (new Set(seats).size !== seats.length || seats.some((s) => !Number.isInteger(s) || s < 0 || s > 4)) {
    throw new RangeError('seats 0..4, each once');
  }
  if (!seats.includes(button)) throw new RangeError('the button must be dealt in');
  for (const p of players) if (!(Number.isSafeInteger(p.stack) && p.stack > 0)) throw new RangeError('stacks');

  const { sbSeat, bbSeat } = blindSeats(seats, button);
  const state = {
    smallBlind,
    bigBlind,
    button,
    sbSeat,
    bbSeat,
    deck: [...deck],
    players: players
      .map((p) => ({
        seat: p.seat,
        stack: p.stack,
        startStack: p.stack,
        bet: 0,
        committed: 0,
        folded: false,
        allIn: false,
        acted: false,
        hole: [deck[p.seat], deck[p.seat + 5]],
      }))
      .sort((a, b) => a.seat - b.seat),
    street: 0,
    board: [],
    currentBet: 0,
    minRaise: bigBlind,
    toAct: null,
    done: false,
    result: null,
  };
  const events = [{ type: 'blinds', dealer: button, sbSeat, bbSeat, smallBlind, bigBlind }];
  for (const [seat, amount] of [[sbSeat, smallBlind], [bbSeat, bigBlind]]) {
    const p = player(state, seat);
    const paid = Math.min(amount, p.stack);
    moveChips(p, paid);
    events.push({ type: 'post', seat, amount: paid, bet: p.bet, stack: p.stack, allIn: p.allIn });
  }
  // Whoever calls must match the full big blind, even when the big blind could not post it all.
  state.currentBet = bigBlind;
  events.push({ type: 'deal' });
  proceed(state, events, bbSeat);
  return { state, events };
}

function moveChips(p, amount) {
  p.stack -= amount;
  p.bet += amount;
  p.committed += amount;
  if (p.stack === 0) p.allIn = true;
}

function needsToAct(state, p) {
  if (p.folded || p.allIn) return false;
  return !p.acted || p.bet < state.currentBet;
}

function roundComplete(state) {
  const able = state.players.filter((p) => !p.folded && !p.allIn);
  if (able.length === 0) return true;
  if (able.length === 1 && able[0].bet >= state.currentBet) {
    // Nobody is left to bet against: no decision remains for this player.
    return true;
  }
  return !able.some((p) => needsToAct(state, p));
}

export function potTotal(state) {
  return state.players.reduce((sum, p) => sum + p.committed, 0);
}

/** What the player to act may do: amounts are chips added with the action. */
export function legalActions(state) {
  if (state.done || state.toAct === null) return null;
  const p = player(state, state.toAct);
  const toCall = Math.max(0, state.currentBet - p.bet);
  const canRaise = !p.acted && p.stack > toCall;
  return {
    seat: p.seat,
    toCall: Math.min(toCall, p.stack),
    canCheck: toCall === 0,
    canRaise,
    // Smallest legal raise (or opening bet), in chips added; an all-in for less is always allowed.
    minRaise: Math.min(toCall + state.minRaise, p.stack),
    maxRaise: p.stack,
    opening: Math.min(state.bigBlind, p.stack),
    stack: p.stack,
    bet: p.bet,
  };
}

function turnEvent(state) {
  const la = legalActions(state);
  return { type: 'turn', seat: la.seat, toCall: la.toCall, minRaise: la.minRaise, canRaise: la.canRaise, stack: la.stack, bet: la.bet, pot: potTotal(state) };
}

/**
 * Applies one action of the seat to act. action: { type: 'fold' | 'check' | 'call' | 'bet' |
 * 'raise', amount? } where 'bet' is the client's BET request (call, or the opening amount
 * when nothing is to be called) and 'raise' carries the chips to add.
 * Returns { state, events }; throws ActionError (state untouched) when the action is not legal.
 */
export function act(stateIn, seat, action) {
  if (stateIn.done) throw new ActionError('the hand is over');
  if (seat !== stateIn.toAct) throw new ActionError(`not the turn of seat ${seat}`);
  const state = clone(stateIn);
  const p = player(state, seat);
  const la = legalActions(state);
  const events = [];
  const type = action?.type;
  let add;
  let kind;
  if (type === 'fold') {
    p.folded = true;
    p.acted = true;
    events.push({ type: 'action', action: 'fold', seat, bet: p.bet, stack: p.stack, added: 0 });
    proceed(state, events, seat);
    return { state, events };
  }
  if (type === 'check') {
    if (!la.canCheck) throw new ActionError('cannot check facing a bet');
    p.acted = true;
    events.push({ type: 'action', action: 'check', seat, bet: p.bet, stack: p.stack, added: 0 });
    proceed(state, events, seat);
    return { state, events };
  }
  if (type === 'call' || (type === 'bet' && la.toCall > 0)) {
    if (la.toCall === 0) throw new ActionError('nothing to call');
    add = la.toCall;
    kind = 'call';
  } else if (type === 'bet') {
    add = la.opening;
    kind = state.currentBet > 0 ? 'raise' : 'bet';
    if (!la.canRaise && add < p.stack) throw new ActionError('betting is not open to this player');
  } else if (type === 'raise') {
    add = action.amount;
    if (!Number.isSafeInteger(add) || add <= 0) throw new ActionError('raise amount must be a positive whole number');
    if (add > p.stack) throw new ActionError('raise is larger than the stack');
    if (add <= la.toCall) {
      if (add < p.stack) throw new ActionError('raise does not exceed the bet to call');
      kind = 'call';
    } else {
      if (!la.canRaise) throw new ActionError('betting is not open to this player');
      if (add < la.minRaise && add < p.stack) throw new ActionError(`raise below the minimum of ${la.minRaise}`);
      kind = state.currentBet > 0 ? 'raise' : 'bet';
    }
  } else {
    throw new ActionError(`unknown action ${type}`);
  }
  moveChips(p, add);
  p.acted = true;
  if (p.bet > state.currentBet) {
    const increment = p.bet - state.currentBet;
    if (increment >= state.minRaise) {
      state.minRaise = increment;
      for (const o of state.players) if (o !== p) o.acted = false;
    }
    state.currentBet = p.bet;
  }
  events.push({ type: 'action', action: p.allIn ? 'allin' : kind, seat, bet: p.bet, stack: p.stack, added: add });
  proceed(state, events, seat);
  return { state, events };
}

/** The turn timer ran out: check when possible, otherwise fold. */
export function timeout(state) {
  const la = legalActions(state);
  if (!la) throw new ActionError('nobody is to act');
  return act(state, la.seat, { type: la.canCheck ? 'check' : 'fold' });
}

/** A player left the table: their hand is folded whether or not it is their turn. */
export function leave(stateIn, seat) {
  const p0 = player(stateIn, seat);
  if (!p0 || stateIn.done || p0.folded) return { state: stateIn, events: [] };
  if (stateIn.toAct === seat) return act(stateIn, seat, { type: 'fold' });
  const state = clone(stateIn);
  const p = player(state, seat);
  p.folded = true;
  const events = [{ type: 'action', action: 'fold', seat, bet: p.bet, stack: p.stack, added: 0 }];
  const live = state.players.filter((x) => !x.folded);
  if (live.length === 1) finishUncontested(state, events);
  else if (roundComplete(state)) proceed(state, events, state.toAct);
  return { state, events };
}

/** After an action by `lastSeat`: next turn, next street, or the end of the hand. */
function proceed(state, events, lastSeat) {
  const live = state.players.filter((p) => !p.folded);
  if (live.length === 1) {
    finishUncontested(state, events);
    return;
  }
  if (!roundComplete(state)) {
    const next = clockwise(state, lastSeat).map((s) => player(state, s)).find((p) => needsToAct(state, p));
    state.toAct = next.seat;
    events.push(turnEvent(state));
    return;
  }
  closeRound(state, events);
  // No more betting can happen (at most one player in the hand is not all in) while board
  // cards are still to come: the hands are shown now, before the board runs out.
  if (state.street < 3 && live.filter((p) => !p.allIn).length <= 1) {
    events.push({ type: 'faceUp', hands: live.map((p) => ({ seat: p.seat, cards: [...p.hole] })) });
  }
  while (state.street < 3) {
    state.street += 1;
    const opened = state.street === 1 ? state.deck.slice(BOARD_AT, BOARD_AT + 3) : [state.deck[BOARD_AT + state.street + 1]];
    state.board.push(...opened);
    for (const p of state.players) {
      p.bet = 0;
      p.acted = false;
    }
    state.currentBet = 0;
    state.minRaise = state.bigBlind;
    events.push({ type: 'street', street: state.street, cards: opened, board: [...state.board], pot: potTotal(state), pots: potAmounts(state) });
    if (!roundComplete(state)) {
      const first = clockwise(state, state.button).map((s) => player(state, s)).find((p) => needsToAct(state, p));
      state.toAct = first.seat;
      events.push(turnEvent(state));
      return;
    }
  }
  showdown(state, events);
}

/** Returns the part of the highest bet of the round that nobody matched. */
function closeRound(state, events) {
  const sorted = [...state.players].sort((a, b) => b.bet - a.bet);
  // Only a player still in the hand takes back an uncalled bet; a folded one forfeits it.
  if (sorted.length >= 2 && sorted[0].bet > sorted[1].bet && !sorted[0].folded) {
    const p = sorted[0];
    const refund = p.bet - sorted[1].bet;
    p.bet -= refund;
    p.committed -= refund;
    p.stack += refund;
    if (p.stack > 0) p.allIn = false;
    events.push({ type: 'refund', seat: p.seat, amount: refund, stack: p.stack, bet: p.bet });
  }
  state.toAct = null;
}

/** The amount of the main pot and of each side pot as the hand stands, main pot first. */
function potAmounts(state) {
  return buildPots(state.players.map((p) => ({ seat: p.seat, committed: p.committed, folded: p.folded }))).map((p) => p.amount);
}

function finishUncontested(state, events) {
  closeRound(state, events);
  const winner = state.players.find((p) => !p.folded);
  const amount = potTotal(state);
  winner.stack += amount;
  state.done = true;
  state.toAct = null;
  state.result = {
    showdown: false,
    pots: [{ amount, eligible: [winner.seat], winners: [{ seat: winner.seat, amount }], handName: null }],
  };
  events.push({ type: 'award', showdown: false, pots: state.result.pots, stacks: stacksOf(state) });
  events.push({ type: 'end', stacks: stacksOf(state) });
}

function stacksOf(state) {
  return Object.fromEntries(state.players.map((p) => [p.seat, p.stack]));
}

/**
 * Splits the chips committed in a hand into a main pot and side pots.
 * contributions: [{ seat, committed, folded }]. A pot nobody still in the hand contributed to
 * at its level goes to the pot below it.
 */
export function buildPots(contributions) {
  const levels = [...new Set(contributions.map((c) => c.committed).filter((x) => x > 0))].sort((a, b) => a - b);
  const pots = [];
  let prev = 0;
  for (const level of levels) {
    let amount = 0;
    for (const c of contributions) amount += Math.max(0, Math.min(c.committed, level) - prev);
    const eligible = contributions.filter((c) => !c.folded && c.committed >= level).map((c) => c.seat);
    if (eligible.length === 0 && pots.length > 0) pots[pots.length - 1].amount += amount;
    else pots.push({ amount, eligible });
    prev = level;
  }
  // Adjacent pots with the same players are one pot.
  const merged = [];
  for (const pot of pots) {
    const last = merged[merged.length - 1];
    if (last && last.eligible.join() === pot.eligible.join()) last.amount += pot.amount;
    else merged.push({ ...pot });
  }
  return merged.filter((p) => p.amount > 0);
}

/** Shares a pot among winners; odd chips go one each clockwise from the button. */
export function splitPot(amount, winnerSeats, button) {
  const order = [...winnerSeats].sort((a, b) => ((a - button + 5) % 5 || 5) - ((b - button + 5) % 5 || 5));
  const share = Math.floor(amount / order.length);
  let odd = amount - share * order.length;
  return order.map((seat) => {
    const extra = odd > 0 ? 1 : 0;
    odd -= extra;
    return { seat, amount: share + extra };
  });
}

function showdown(state, events) {
  const live = state.players.filter((p) => !p.folded);
  const hands = new Map(live.map((p) => [p.seat, evaluate([...p.hole, ...state.board])]));
  events.push({
    type: 'showdown',
    reveals: live.map((p) => ({ seat: p.seat, cards: [...p.hole], name: hands.get(p.seat).name, description: hands.get(p.seat).description })),
  });
  const pots = buildPots(state.players.map((p) => ({ seat: p.seat, committed: p.committed, folded: p.folded })));
  const results = [];
  for (const pot of pots) {
    let winners;
    if (pot.eligible.length === 1) winners = pot.eligible;
    else {
      const ev = pot.eligible.map((s) => hands.get(s));
      winners = bestHands(ev).map((i) => pot.eligible[i]);
    }
    const shares = splitPot(pot.amount, winners, state.button);
    for (const sh of shares) player(state, sh.seat).stack += sh.amount;
    const h = hands.get(winners[0]);
    results.push({ amount: pot.amount, eligible: pot.eligible, winners: shares, handName: h.name, description: h.description });
  }
  state.done = true;
  state.toAct = null;
  state.result = { showdown: true, pots: results };
  events.push({ type: 'award', showdown: true, pots: results, stacks: stacksOf(state) });
  events.push({ type: 'end', stacks: stacksOf(state) });
}

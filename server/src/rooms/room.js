// A table of five seats: who sits where, and the driver that runs hands on the pure engine
// and turns what happens into the events each client in the room is sent.

import * as engine from '../engine/hand.js';
import { shuffledDeck } from '../engine/cards.js';
import { decide, thinkTime, botIdentity } from '../bots/strategy.js';

export const SEATS = 5;
const STRONG_HAND = 5; // straight or better earns a "HandReward" push

export class Room {
  /**
   * opts: { id, stake, scheduler, rng, log, pace, bank, botIds, botTarget, catalogue }
   * bank: { balance(id), settle(id, result), look(id) } for human players.
   */
  constructor(opts) {
    Object.assign(this, {
      id: opts.id,
      stake: opts.stake,
      sched: opts.scheduler,
      rng: opts.rng,
      log: opts.log,
      pace: opts.pace,
      bank: opts.bank,
      nextBotId: opts.botIds,
      botTarget: opts.botTarget ?? 0,
      catalogue: opts.catalogue ?? { avatars: 12, frames: 8 },
      onHandEnd: opts.onHandEnd ?? (() => {}),
    });
    this.bigBlind = Math.floor((this.stake * 6) / 100);
    this.smallBlind = Math.floor((this.stake * 3) / 100);
    this.seats = new Array(SEATS).fill(null);
    this.reservations = new Map(); // account id → expiry time
    this.hand = null; // { state, participants: Map(seat → { id, kind, startStack }), version }
    this.button = null;
    this.queue = [];
    this.playing = false;
    this.queueTimer = null;
    this.turnTimer = null;
    this.botTimer = null;
    this.nextHandTimer = null;
    this.openTurn = null; // { seat, version } while a turn is open for actions
    this.handsPlayed = 0;
    this.closed = false;
  }

  // ---- seats -------------------------------------------------------------------------

  occupants() {
    return this.seats.filter(Boolean);
  }
  humans() {
    return this.occupants().filter((o) => o.kind === 'human');
  }
  bots() {
    return this.occupants().filter((o) => o.kind === 'bot');
  }
  seatOf(accountId) {
    return this.seats.findIndex((o) => o && o.kind === 'human' && o.id === accountId);
  }
  occupantAt(seat) {
    return Number.isInteger(seat) && seat >= 0 && seat < SEATS ? this.seats[seat] : null;
  }

  liveReservations(exceptId = null) {
    const t = this.sched.now();
    for (const [id, until] of this.reservations) if (until <= t) this.reservations.delete(id);
    return [...this.reservations.keys()].filter((id) => id !== exceptId && this.seatOf(id) < 0).length;
  }

  /** Seats free for this account, counting seats held for others. */
  freeSeats(accountId = null) {
    return this.seats.filter((o) => !o).length - this.liveReservations(accountId);
  }

  /** Holds a seat for an account between the seat check and the join. */
  reserve(accountId) {
    if (this.seatOf(accountId) >= 0) return true;
    if (this.freeSeats(accountId) <= 0) {
      // A bot gives up its seat for a person when it is not in a hand.
      if (!this.makeRoomForHuman()) return false;
    }
    this.reservations.set(accountId, this.sched.now() + this.pace.reservation);
    return true;
  }

  makeRoomForHuman() {
    const bot = this.bots().find((b) => !this.inHand(b.seat));
    if (!bot) return false;
    this.removeOccupant(bot.seat, 'makes room');
    return true;
  }

  inHand(seat) {
    const p = this.hand?.state.players.find((x) => x.seat === seat);
    return !!(p && !p.folded && !this.hand.state.done);
  }

  /** Seats a signed-in player; returns the seat or -1 when the room is full. */
  seatHuman(session, account) {
    const existing = this.seatOf(account.id);
    if (existing >= 0) {
      // Joining again (another window of the same account): this socket takes the seat over.
      const occ = this.seats[existing];
      occ.session = session;
      session.youSeat = existing;
      const midHand = !!(this.hand && !this.hand.state.done);
      session.emit('YOU', { Seat: existing, Wait: midHand ? 1 : 0, TotalPlayer: this.occupants().length });
      for (const o of this.occupants()) session.emit(...this.joinEvent(o, midHand));
      return existing;
    }
    if (this.freeSeats(account.id) <= 0 && !this.makeRoomForHuman()) return -1;
    const seat = this.seats.findIndex((o) => !o);
    if (seat < 0) return -1;
    this.reservations.delete(account.id);
    const occ = { seat, kind: 'human', id: account.id, name: account.name, avatar: account.avatar, frame: account.frame, stack: account.chips, session };
    this.seats[seat] = occ;
    this.announceJoin(occ);
    this.scheduleNextHand(this.pace.betweenHands);
    return seat;
  }

  seatBot() {
    const seat = this.seats.findIndex((o) => !o);
    if (seat < 0 || this.freeSeats() <= 0) return -1;
    const look = botIdentity(this.rng, this.catalogue);
    const occ = {
      seat,
      kind: 'bot',
      id: this.nextBotId(),
      ...look,
      // Bots sit with 20 to 120 big blinds, never less than the entry fee.
      stack: Math.max(this.stake, this.bigBlind * this.rng.range(20, 120)),
    };
    this.seats[seat] = occ;
    this.announceJoin(occ);
    return seat;
  }

  announceJoin(occ) {
    const midHand = !!(this.hand && !this.hand.state.done);
    if (occ.kind === 'human') {
      const s = occ.session;
      s.youSeat = occ.seat;
      s.emit('YOU', { Seat: occ.seat, Wait: midHand ? 1 : 0, TotalPlayer: this.occupants().length });
      for (const o of this.occupants()) s.emit(...this.joinEvent(o, midHand && !this.hand.participants.has(o.seat)));
    }
    this.broadcast(...this.joinEvent(occ, midHand), occ.kind === 'human' ? occ.session : null);
  }

  /** "PlayerJoin" for a seat in the hand (or between hands), "WatchPlayerJoin" for one waiting. */
  joinEvent(o, waiting) {
    return [waiting ? 'WatchPlayerJoin' : 'PlayerJoin', { Seat: o.seat, Avatar: o.avatar, Frame: o.frame, Name: o.name, Chips: o.stack, Wait: waiting ? 1 : 0 }];
  }

  /** A player leaves (request, disconnect or no chips). Their hand is folded first. */
  leave(accountId, reason = 'leaves') {
    const seat = this.seatOf(accountId);
    this.reservations.delete(accountId);
    if (seat < 0) return false;
    this.removeOccupant(seat, reason);
    return true;
  }

  removeOccupant(seat, reason) {
    const occ = this.seats[seat];
    if (!occ) return;
    this.log.info(`room ${this.id}: seat ${seat} (${occ.kind} ${occ.id}) ${reason}`);
    if (this.hand && !this.hand.state.done && this.hand.participants.has(seat)) {
      const { state, events } = engine.leave(this.hand.state, seat);
      this.advanceState(state, events);
      // What they leave in the pot is lost now; their balance is booked at once.
      const part = this.hand.participants.get(seat);
      const p = state.players.find((x) => x.seat === seat);
      if (part.kind === 'human' && !part.settled) {
        part.settled = true;
        this.bank.settle(part.id, { delta: p.stack - part.startStack, won: false, potWon: 0 });
      }
    }
    this.seats[seat] = null;
    this.broadcast('PlayerLeave', { Seat: seat }, null);
    if (occ.kind === 'human') occ.session.emit('PlayerLeave', { Seat: seat });
    if (this.humans().length === 0) this.cancelNextHand();
  }

  /** Sends an event to every seated person, except `except`. */
  broadcast(name, record, except = null) {
    for (const o of this.seats) if (o && o.kind === 'human' && o.session !== except) o.session.emit(name, record);
  }

  // ---- the hand ------------------------------------------------------------------------

  cancelNextHand() {
    if (this.nextHandTimer) this.sched.clearTimeout(this.nextHandTimer);
    this.nextHandTimer = null;
  }

  scheduleNextHand(ms) {
    if (this.closed || (this.hand && !this.hand.state.done) || this.nextHandTimer) return;
    this.nextHandTimer = this.sched.setTimeout(() => {
      this.nextHandTimer = null;
      this.startHand();
    }, ms);
  }

  /** Starts a hand when two players can cover the big blind and a person is watching. */
  startHand() {
    if (this.closed || (this.hand && !this.hand.state.done)) return false;
    if (this.playing) {
      this.scheduleNextHand(this.pace.betweenHands || 10);
      return false;
    }
    this.refreshStacks();
    this.tidySeats();
    if (this.humans().length === 0) return false;
    const players = this.occupants().filter((o) => o.stack >= this.bigBlind);
    if (players.length < 2) return false;
    const seats = players.map((o) => o.seat);
    this.button = engine.nextButton(seats, this.button);
    const deck = shuffledDeck(this.rng);
    const { state, events } = engine.startHand({
      players: players.map((o) => ({ seat: o.seat, stack: o.stack })),
      button: this.button,
      smallBlind: this.smallBlind,
      bigBlind: this.bigBlind,
      deck,
    });
    this.hand = {
      state,
      version: 0,
      number: ++this.handsPlayed,
      participants: new Map(players.map((o) => [o.seat, { id: o.id, kind: o.kind, startStack: o.stack, settled: false }])),
    };
    // The client empties every place after a hand: fill them again before the blinds.
    for (const o of this.occupants()) this.broadcast(...this.joinEvent(o, !this.hand.participants.has(o.seat)));
    this.advanceState(state, events);
    return true;
  }

  /** Human stacks follow their balances (rewards and purchases between hands count). */
  refreshStacks() {
    for (const o of this.humans()) {
      const b = this.bank.balance(o.id);
      if (b !== null) o.stack = b;
    }
    // Bots' winnings too: no stack enters a hand above the chip ceiling, so every pot is exact.
    const ceiling = this.bank.ceiling ?? Number.MAX_SAFE_INTEGER;
    for (const o of this.occupants()) o.stack = Math.min(o.stack, ceiling);
  }

  /** Between hands: players who cannot cover the big blind go, bots come and go. */
  tidySeats() {
    for (const o of this.occupants()) {
      if (o.stack >= this.bigBlind) continue;
      if (o.kind === 'human') {
        o.session.emit('NoChipsRemove', {});
        this.removeOccupant(o.seat, 'cannot cover the blinds');
      } else this.removeOccupant(o.seat, 'is out of chips');
    }
    if (this.humans().length === 0) return;
    // Tables feel alive: now and then a bot leaves, and bots join to keep the table going.
    const bots = this.bots();
    if (bots.length > 1 && this.handsPlayed > 0 && this.rng.chance(0.12)) {
      this.removeOccupant(this.rng.pick(bots).seat, 'stands up');
    }
    const wanted = Math.min(this.botTarget, SEATS - 1 - this.humans().length);
    while (this.bots().length < wanted && this.freeSeats() > 1 && this.seatBot() >= 0) {
      // keep adding
    }
    if (this.occupants().length < 2 && this.botTarget > 0 && this.freeSeats() > 0) this.seatBot();
  }

  /** Takes the engine's new state and queues the events for playing out at the table's pace. */
  advanceState(state, events) {
    this.hand.state = state;
    this.hand.version += 1;
    const version = this.hand.version;
    // A fold out of turn (someone left) keeps the current player's turn and timer running.
    const keepTurn = this.openTurn && !state.done && state.toAct === this.openTurn.seat && !events.some((e) => e.type === 'turn');
    if (!keepTurn) this.closeTurn();
    for (const ev of events) {
      if (ev.type === 'end') this.settle(state);
      this.queue.push({ ev, version, hand: this.hand });
      if (ev.type === 'end') this.queue.push({ ev: { type: 'finish' }, version, hand: this.hand });
    }
    this.pump();
  }

  closeTurn() {
    this.openTurn = null;
    if (this.turnTimer) this.sched.clearTimeout(this.turnTimer);
    if (this.botTimer) this.sched.clearTimeout(this.botTimer);
    this.turnTimer = this.botTimer = null;
  }

  settle(state) {
    const won = new Map();
    for (const pot of state.result.pots) for (const w of pot.winners) won.set(w.seat, (won.get(w.seat) ?? 0) + w.amount);
    for (const p of state.players) {
      const part = this.hand.participants.get(p.seat);
      const occ = this.seats[p.seat];
      if (occ && occ.id === part.id) occ.stack = p.stack;
      if (part.kind !== 'human' || part.settled) continue;
      part.settled = true;
      this.bank.settle(part.id, { delta: p.stack - part.startStack, won: won.has(p.seat), potWon: won.get(p.seat) ?? 0 });
    }
    this.onHandEnd(this, state);
  }

  pump() {
    if (this.playing) return;
    this.playing = true;
    const step = () => {
      this.queueTimer = null;
      while (this.queue.length) {
        const item = this.queue.shift();
        const wait = this.play(item);
        if (wait > 0) {
          this.queueTimer = this.sched.setTimeout(step, wait);
          return;
        }
      }
      this.playing = false;
    };
    step();
  }

  /** Emits one engine event; returns how long to wait before the next one. */
  play(item) {
    const { ev, version, hand } = item;
    const pace = this.pace;
    switch (ev.type) {
      case 'blinds':
        this.broadcast('BlindBet', { SmallBlindseat: ev.sbSeat, BigBlindseat: ev.bbSeat, BetAmount: ev.bigBlind, DealerSeat: ev.dealer });
        return 0;
      case 'post':
        this.broadcast('ChipsUpdate', { Seat: ev.seat, Chips: ev.stack });
        return 0;
      case 'deal':
        this.sendDecks(hand);
        return pace.deal;
      case 'turn': {
        // A turn overtaken by a later change (the player left) is not opened.
        if (hand !== this.hand || hand.state.done || hand.state.toAct !== ev.seat || this.openTurn) return 0;
        this.openTurnFor(ev, version);
        return 0;
      }
      case 'action': {
        const name = { fold: 'FOLD', check: 'CHECK', call: 'BET', bet: 'BET', raise: 'RAISE', allin: 'ALLIN' }[ev.action];
        const rec =
          ev.action === 'fold' ? { Seat: ev.seat } : ev.action === 'check' ? { Seat: ev.seat, CurrBet: ev.bet } : { BetAmount: ev.bet, Seat: ev.seat, Chips: ev.stack };
        this.broadcast(name, rec);
        return pace.afterAction;
      }
      case 'refund':
        this.broadcast('ChipsUpdate', { Seat: ev.seat, Chips: ev.stack });
        return 0;
      case 'street':
        this.broadcast('CenterCardOpen', { PotValue: String(ev.pot), CenterCardValue: ev.street, Cards: ev.cards.join(',') });
        return pace.board;
      case 'showdown':
        hand.reveals = ev.reveals;
        return 0;
      case 'award':
        if (!item.waited) {
          // Let the last chips and cards settle on the clients before the win.
          item.waited = true;
          this.queue.unshift(item);
          return pace.beforeWin;
        }
        this.playAward(hand, ev);
        return 0;
      case 'end':
        // The clients present each share for a while, then reset their tables.
        return Math.max(1, hand.shareCount) * pace.perShare + pace.resetMargin;
      case 'finish':
        this.finishHand(hand);
        return 0;
      default:
        return 0;
    }
  }

  playAward(hand, ev) {
    {
      this.broadcast('WIN', {});
      for (const r of hand.reveals ?? []) this.broadcast('RevealCards', { Seat: r.seat, Cards: r.cards.join(',') });
      const running = new Map(hand.state.players.map((p) => [p.seat, p.stack - this.wonBy(ev, p.seat)]));
      let shares = 0;
      ev.pots.forEach((pot, i) => {
        for (const w of pot.winners) {
          running.set(w.seat, running.get(w.seat) + w.amount);
          const name = ev.showdown ? pot.handName : 'Winner';
          const desc = ev.showdown ? pot.description : 'Everyone else folded';
          this.broadcast(i === 0 ? 'ChipsShare' : 'ChipsShare2', {
            Seat: w.seat, WinValue: w.amount, Chips: running.get(w.seat), HandName: name, StrDes: desc, StrName: name, Bjp: 0, Jp: 0,
          });
          shares++;
        }
      });
      if (ev.showdown) {
        const winners = new Set(ev.pots.flatMap((p) => p.winners.map((w) => w.seat)));
        for (const r of hand.reveals ?? []) if (!winners.has(r.seat)) this.broadcast('ChipsShareLoss', { Seat: r.seat });
        for (const r of hand.reveals ?? []) {
          const occ = this.seats[r.seat];
          const strong = ev.pots.some((p) => p.winners.some((w) => w.seat === r.seat)) && this.categoryOf(r.name) >= STRONG_HAND;
          if (strong && occ?.kind === 'human') occ.session.emit('HandReward', {});
        }
      }
      this.broadcast('StartWinShare', {});
      hand.shareCount = shares;
    }
  }

  categoryOf(name) {
    return ['High Card', 'Pair', 'Two Pair', 'Three of a Kind', 'Straight', 'Flush', 'Full House', 'Four of a Kind', 'Straight Flush', 'Royal Flush'].indexOf(name) + 1;
  }

  wonBy(ev, seat) {
    return ev.pots.reduce((s, p) => s + p.winners.filter((w) => w.seat === seat).reduce((a, w) => a + w.amount, 0), 0);
  }

  finishHand(hand) {
    if (hand !== this.hand || this.closed) return;
    this.broadcast('Reset', {});
    this.scheduleNextHand(this.pace.betweenHands);
  }

  /** "PassCard": 52 values in the client's layout, only the recipient's own cards real. */
  sendDecks(hand) {
    const deck = hand.state.deck;
    for (const o of this.humans()) {
      const own = hand.participants.has(o.seat) && hand.participants.get(o.seat).id === o.id ? o.seat : -1;
      const values = deck.map((c, i) => (own >= 0 && (i === own || i === own + 5) ? String(c) : '-1'));
      o.session.emit('PassCard', { Shuffle: values.join(',') });
    }
  }

  openTurnFor(ev, version) {
    const st = this.hand.state;
    const la = engine.legalActions(st);
    if (!la || la.seat !== ev.seat) return;
    const turn = { seat: ev.seat };
    this.openTurn = turn;
    this.broadcast('StartPlay', {
      CurrPlay: ev.seat, MaxBet: la.toCall, Chips: la.stack, StartBetAmount: this.bigBlind, CurrBet: la.bet, MinRaise: la.minRaise,
    });
    this.broadcast('CurrPlay', { Timer: this.pace.turnShown, CurrentSeat: ev.seat });
    this.turnTimer = this.sched.setTimeout(() => this.onTimeout(turn), this.pace.turn);
    const occ = this.seats[ev.seat];
    if (occ?.kind === 'bot') {
      const view = this.botView(la);
      const delay = thinkTime(view, this.pace, this.rng);
      this.botTimer = this.sched.setTimeout(() => this.botAct(turn, view), delay);
    }
  }

  botView(la) {
    const st = this.hand.state;
    const p = st.players.find((x) => x.seat === la.seat);
    const live = st.players.filter((x) => !x.folded);
    const order = live.map((x) => (x.seat - st.button + SEATS) % SEATS || SEATS);
    const mine = (la.seat - st.button + SEATS) % SEATS || SEATS;
    return {
      hole: p.hole,
      board: st.board,
      toCall: la.toCall,
      pot: engine.potTotal(st),
      stack: la.stack,
      bet: la.bet,
      minRaise: la.minRaise,
      canRaise: la.canRaise,
      canCheck: la.canCheck,
      bigBlind: this.bigBlind,
      opponents: live.length - 1,
      lateness: order.filter((x) => x < mine).length / Math.max(1, live.length - 1),
    };
  }

  botAct(turn, view) {
    if (this.openTurn !== turn) return;
    let a = decide(view, this.rng);
    if (a.type === 'check' && !view.canCheck) a = { type: 'fold' };
    this.apply(this.openTurn.seat, a, 'bot');
  }

  onTimeout(turn) {
    if (this.openTurn !== turn) return;
    const seat = this.openTurn.seat;
    this.log.info(`room ${this.id}: seat ${seat} ran out of time`);
    const { state, events } = engine.timeout(this.hand.state);
    this.advanceState(state, events);
  }

  /**
   * A player's action from a request. Returns null when applied, or the reason it was refused
   * (the hand is then unchanged).
   */
  humanAction(accountId, action) {
    const seat = this.seatOf(accountId);
    if (seat < 0) return 'not seated here';
    if (!this.openTurn || this.openTurn.seat !== seat) return 'not this player\'s turn';
    return this.apply(seat, action, 'human');
  }

  apply(seat, action, who) {
    try {
      const { state, events } = engine.act(this.hand.state, seat, action);
      this.advanceState(state, events);
      return null;
    } catch (e) {
      if (!(e instanceof engine.ActionError)) throw e;
      if (who === 'bot') {
        // A bot's choice the rules refuse becomes the safe one.
        const la = engine.legalActions(this.hand.state);
        const { state, events } = engine.act(this.hand.state, seat, { type: la.canCheck ? 'check' : 'call' });
        this.advanceState(state, events);
        return null;
      }
      return e.message;
    }
  }

  /** Shows the turn again to a player whose request was refused, with the time left. */
  repromptTurn(session) {
    if (!this.openTurn) return;
    const la = engine.legalActions(this.hand.state);
    session.emit('StartPlay', { CurrPlay: la.seat, MaxBet: la.toCall, Chips: la.stack, StartBetAmount: this.bigBlind, CurrBet: la.bet, MinRaise: la.minRaise });
  }

  /** The players of the room as "PlayerDetails" rows. */
  details() {
    return this.occupants().map((o) => ({ Status: 'yes', Name: o.name, Id: o.id, Chips: o.stack, Bot: o.kind === 'bot' ? 1 : 0, Avatar: o.avatar }));
  }

  close() {
    this.closed = true;
    this.closeTurn();
    this.cancelNextHand();
    if (this.queueTimer) this.sched.clearTimeout(this.queueTimer);
  }
}


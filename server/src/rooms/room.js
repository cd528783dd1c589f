// The table driver: seats people and bots (Seats), runs hands on the pure engine, paces what
// happens (Timeline), has it shown (Presenter) and booked (settlement). Where the table stands
// is one value, `phase`; everything the requests may ask of a table is a method here.

import * as engine from '../engine/hand.js';
import { shuffledDeck } from '../engine/cards.js';
import { decide, thinkTime, botIdentity, styleFor, STYLES } from '../bots/strategy.js';
import { botView } from '../bots/view.js';
import { Seats, SEATS } from './seats.js';
import { Presenter } from './presenter.js';
import { Timeline } from './timeline.js';
import { bookHand, bookLeaver } from './settlement.js';
import { SitAndGo } from '../tournaments/sit_and_go.js';

export { SEATS };

/** The big blind of a table at this stake (the small blind is half of it). */
export const bigBlindOf = (stake) => Math.floor((stake * 6) / 100);

export const Phase = Object.freeze({
  IDLE: 'idle', // no hand, none scheduled (too few players, or nobody watching)
  NEXT: 'next', // the next hand is scheduled
  STARTING: 'starting', // the players' balances are being read for the next hand
  HAND: 'hand', // a hand runs and no turn is open (dealing, after an action, a board card)
  TURN: 'turn', // a hand runs and one seat's turn is open for its action
  SHOWING: 'showing', // the hand is decided and booked; its end plays out on the clients
  CLOSED: 'closed',
});

export class Room {
  /**
   * opts: { id, stake, scheduler, rng, log, pace, bank, botIds, botTarget, catalogue, onHandEnd, sitAndGo }
   * bank: { balance(id), settle(id, result) } for human players.
   * sitAndGo: { ledger, rules } makes the table a Sit & Go: its chips are tournament chips, the
   * account balances only pay the buy-in and receive the prizes.
   */
  constructor(opts) {
    this.id = opts.id;
    this.stake = opts.stake;
    this.sched = opts.scheduler;
    this.rng = opts.rng;
    this.log = opts.log;
    this.pace = opts.pace;
    this.bank = opts.bank;
    this.nextBotId = opts.botIds;
    this.botTarget = opts.botTarget ?? 0;
    this.catalogue = opts.catalogue ?? { avatars: 12, frames: 8 };
    this.onHandEnd = opts.onHandEnd ?? (() => {});
    this.onFinished = opts.onFinished ?? (() => {});
    this.bigBlind = bigBlindOf(this.stake);
    this.smallBlind = Math.floor((this.stake * 3) / 100);

    this.seating = new Seats({ now: () => this.sched.now(), holdMs: this.pace.reservation });
    this.presenter = new Presenter({ seats: this.seating, bigBlind: this.bigBlind, turnShown: this.pace.turnShown });
    this.tournament = opts.sitAndGo ? new SitAndGo({ room: this, ...opts.sitAndGo }) : null;
    if (this.tournament) {
      this.stake = this.tournament.rules.buyIn;
      this.setBlinds(this.tournament.level);
    }
    this.timeline = new Timeline({ scheduler: this.sched, play: (item) => this.play(item) });
    this.phase = Phase.IDLE;
    this.hand = null; // { state, number, participants: Map(seat → { id, kind, startStack, settled }), reveals, shareCount }
    this.turn = null; // { seat } while the phase is TURN; timers compare it to know they are current
    this.button = null;
    this.turnTimer = null;
    this.botTimer = null;
    this.nextHandTimer = null;
    this.handsPlayed = 0;
    this.askedWhileStarting = null;
    this.bookings = Promise.resolve(); // the end of every booking begun so far
  }

  get closed() {
    return this.phase === Phase.CLOSED;
  }

  // ---- seats -------------------------------------------------------------------------

  occupants() {
    return this.seating.occupants();
  }
  humans() {
    return this.seating.humans();
  }
  bots() {
    return this.seating.bots();
  }
  seatOf(accountId) {
    return this.seating.seatOf(accountId);
  }
  occupantAt(seat) {
    return this.seating.at(seat);
  }
  /** Seats free for this account, counting seats held for others. */
  freeSeats(accountId = null) {
    return this.seating.free(accountId);
  }
  /** Whether a seat check of someone is still waiting for its join. */
  hasHolds() {
    return this.seating.liveHolds().length > 0;
  }
  /** Whether a seat check of this account is still waiting for its join here. */
  holdsFor(accountId) {
    return this.seating.holds(accountId);
  }
  /** Whether this socket may give up the account's seat here: its own, or one whose socket is gone. */
  mayMove(accountId, session) {
    const o = this.seating.at(this.seatOf(accountId));
    return !!o && (o.session === session || !o.session);
  }
  /** Whether the account's seat is held by this socket. */
  seatedOn(accountId, session) {
    return this.seating.at(this.seatOf(accountId))?.session === session;
  }

  /** Holds a seat for an account between the seat check and the join. */
  reserve(accountId) {
    if (this.seatOf(accountId) >= 0) return true;
    // A Sit & Go takes entrants only until it starts.
    if (this.tournament && !this.tournament.registering) return false;
    // A bot gives up its seat for a person when it is not in a hand.
    if (this.freeSeats(accountId) <= 0 && !this.makeRoomForHuman()) return false;
    this.seating.hold(accountId);
    return true;
  }

  release(accountId) {
    this.seating.release(accountId);
  }

  makeRoomForHuman() {
    const bot = this.bots().find((b) => !this.inHand(b.seat));
    if (!bot) return false;
    this.removeOccupant(bot.seat, 'makes room');
    return true;
  }

  handRunning() {
    return this.phase === Phase.HAND || this.phase === Phase.TURN;
  }

  inHand(seat) {
    const p = this.handRunning() && this.hand.state.players.find((x) => x.seat === seat);
    return !!(p && !p.folded);
  }

  isParticipant(o) {
    return !!this.hand && this.hand.participants.get(o.seat)?.id === o.id;
  }

  /** Who sits out the running hand: everyone seated who was not dealt in. */
  waiting = (o) => this.handRunning() && !this.isParticipant(o);

  /** Seats a signed-in player; returns the seat or -1 when the room is full. */
  seatHuman(session, account) {
    const existing = this.seatOf(account.id);
    if (existing >= 0) {
      // Joining again (after a dropped socket, or from another window): this socket takes the
      // seat over and is shown the hand as it stands.
      const occ = this.seating.at(existing);
      this.stopGrace(occ);
      occ.session = session;
      session.youSeat = existing;
      this.resync(account.id);
      if (!this.tournament) this.scheduleNextHand(this.pace.betweenHands);
      return existing;
    }
    if (this.tournament && !this.tournament.registering) return -1;
    if (this.freeSeats(account.id) <= 0 && !this.makeRoomForHuman()) return -1;
    // At a Sit & Go the seat holds tournament chips, never the balance.
    const stack = this.tournament ? this.tournament.rules.stack : account.chips;
    const occ = { kind: 'human', id: account.id, name: account.name, avatar: account.avatar, frame: account.frame, stack, session };
    const seat = this.seating.place(occ);
    if (seat < 0) return -1;
    session.youSeat = seat;
    this.presenter.joined(occ, this.waiting);
    if (this.tournament) {
      this.tournament.welcome(occ);
      this.tournament.seated();
    } else this.scheduleNextHand(this.pace.betweenHands);
    return seat;
  }

  /**
   * The seated player is shown the table again as it stands: its seat, everyone seated and,
   * mid-hand, the hand so far (after a takeover, or when records to its socket were lost).
   */
  resync(accountId) {
    const occ = this.seating.at(this.seatOf(accountId));
    if (!occ?.session) return;
    this.presenter.welcome(occ, this.waiting);
    this.tournament?.welcome(occ);
    if (this.handRunning() && this.isParticipant(occ)) this.presenter.resume(occ, this.hand, this.openTurnView());
  }

  seatBot() {
    if (this.freeSeats() <= 0) return -1;
    let id;
    try {
      id = this.nextBotId();
    } catch (e) {
      this.log.warn(`room ${this.id}: no bot seated: ${e.message}`);
      return -1;
    }
    const look = botIdentity(this.rng, this.catalogue);
    const occ = {
      kind: 'bot',
      id,
      ...look,
      // Each bot plays one style; a table gets a mix of them.
      style: styleFor(this.bots().map((b) => b.style), this.rng),
      // Bots sit with 20 to 120 big blinds, never less than the entry fee; a Sit & Go's with its stack.
      stack: this.tournament ? this.tournament.rules.stack : Math.max(this.stake, this.bigBlind * this.rng.range(20, 120)),
    };
    const seat = this.seating.place(occ);
    if (seat >= 0) this.presenter.joined(occ, this.waiting);
    return seat;
  }

  /**
   * The socket holding an account's seat dropped. The seat is held for the grace time: the
   * turn timer checks or folds for the player meanwhile, no new hand deals them in, and
   * joining again from any socket takes the seat back. Then they stand up.
   */
  dropped(accountId) {
    const occ = this.seating.at(this.seatOf(accountId));
    if (!occ || !occ.session) return;
    occ.session = null;
    this.log.info(`room ${this.id}: seat ${occ.seat} (human ${occ.id}) lost its socket; held for ${this.pace.seatGrace} ms`);
    occ.graceTimer = this.sched.setTimeout(() => {
      occ.graceTimer = null;
      if (this.seating.at(occ.seat) === occ && !occ.session) this.removeOccupant(occ.seat, 'did not come back');
    }, this.pace.seatGrace);
  }

  stopGrace(occ) {
    if (occ.graceTimer) this.sched.clearTimeout(occ.graceTimer);
    occ.graceTimer = null;
  }

  /** A player leaves (request, disconnect or no chips). Their hand is folded first. */
  leave(accountId, reason = 'leaves') {
    const seat = this.seatOf(accountId);
    this.release(accountId);
    if (seat < 0) return false;
    this.removeOccupant(seat, reason);
    return true;
  }

  removeOccupant(seat, reason, { force = false } = {}) {
    const occ = this.seating.at(seat);
    if (!occ) return;
    // Once a Sit & Go is under way a person who goes keeps the seat and is blinded away.
    if (!force && this.tournament?.underway && occ.kind === 'human' && !occ.out) return this.blindAway(occ, reason);
    this.log.info(`room ${this.id}: seat ${seat} (${occ.kind} ${occ.id}) ${reason}`);
    if (this.tournament) {
      // No balance is at stake at a Sit & Go: a hand left is only folded.
      if (this.handRunning() && this.hand.participants.has(seat)) {
        const { state, events } = engine.leave(this.hand.state, seat);
        this.advanceState(state, events);
      }
    } else if (this.handRunning() && this.hand.participants.has(seat)) {
      const { state, events } = engine.leave(this.hand.state, seat);
      this.advanceState(state, events);
      this.track(bookLeaver(this.hand, seat, state, this.bank, this.log));
    }
    this.stopGrace(occ);
    this.seating.vacate(seat);
    // The seat is given up once what this player lost or won here is booked.
    if (occ.kind === 'human' && this.bank.vacated) this.track(this.bookings.then(() => this.bank.vacated(occ.id, this.id)));
    this.presenter.left(occ);
    if (this.tournament) this.tournament.vacated();
    else if (this.humans().length === 0) this.cancelNextHand();
  }

  /**
   * A Sit & Go player who leaves (or whose socket stayed away past the grace time) keeps the
   * seat: dealt in, posting blinds, their hand checked or folded at once; they still place and
   * are paid. The account is free for other tables meanwhile.
   */
  blindAway(occ, reason) {
    this.log.info(`room ${this.id}: seat ${occ.seat} (human ${occ.id}) ${reason}; blinded away`);
    this.stopGrace(occ);
    this.presenter.send(occ, 'PlayerLeave', { Seat: occ.seat });
    if (occ.session) occ.session.youSeat = null;
    occ.session = null;
    occ.kind = 'away';
    if (this.bank.vacated) this.track(this.bookings.then(() => this.bank.vacated(occ.id, this.id)));
    // Their open turn is answered now rather than when the timer runs out.
    if (this.phase === Phase.TURN && this.turn.seat === occ.seat) this.answerForAway(this.turn);
  }

  /** Whether the seat's turn is answered by the table at once (blinded away). */
  blindedAway(seat) {
    const o = this.seating.at(seat);
    return !!this.tournament && !!o && (o.kind === 'away' || !!o.sittingOut);
  }

  answerForAway(turn) {
    if (this.turnTimer) this.sched.clearTimeout(this.turnTimer);
    this.turnTimer = this.sched.setTimeout(() => {
      if (this.turn !== turn) return;
      const { state, events } = engine.timeout(this.hand.state);
      this.advanceState(state, events);
    }, this.pace.afterAction);
  }

  /** Sets the blinds of the next hand (a Sit & Go's rise with its level). */
  setBlinds({ smallBlind, bigBlind }) {
    this.smallBlind = smallBlind;
    this.bigBlind = bigBlind;
    this.presenter.bigBlind = bigBlind;
  }

  track(booking) {
    this.bookings = Promise.all([this.bookings, booking]).then(() => undefined);
  }

  /** Resolves once every booking begun so far has ended. */
  settled() {
    return this.bookings;
  }

  /**
   * The player sits out from the next hand on (the running one plays on), or comes back.
   * Sat-out hands are counted; past the pace's limit the player is stood up.
   */
  sitOut(accountId, out) {
    const occ = this.seating.at(this.seatOf(accountId));
    if (!occ || occ.kind !== 'human' || !!occ.sittingOut === out) return;
    occ.sittingOut = out;
    occ.satOutHands = 0;
    this.log.info(`room ${this.id}: seat ${occ.seat} (human ${occ.id}) ${out ? 'sits out' : 'is back'}`);
    this.presenter.sitOut(occ);
    if (!out) this.scheduleNextHand(this.pace.betweenHands);
  }

  /** Chips an account has at stake in the running hand (not available elsewhere meanwhile). */
  atStake(accountId) {
    // A Sit & Go's chips are not the balance: nothing of the balance is at stake there.
    if (!this.handRunning() || this.tournament) return 0;
    const part = this.hand.participants.get(this.seatOf(accountId));
    return part && part.id === accountId ? part.startStack : 0;
  }

  /** The players of the room as "PlayerDetails" rows. */
  details() {
    return this.occupants().map((o) => this.presenter.playerRow(o));
  }

  playerRow(seat) {
    const o = this.occupantAt(seat);
    return o ? this.presenter.playerRow(o) : null;
  }

  // ---- the hand ------------------------------------------------------------------------

  cancelNextHand() {
    if (this.nextHandTimer) this.sched.clearTimeout(this.nextHandTimer);
    this.nextHandTimer = null;
    if (this.phase === Phase.NEXT) this.phase = Phase.IDLE;
  }

  /** Schedules the next hand when the table is idle (a running or ending hand schedules its own). */
  scheduleNextHand(ms) {
    // Asked while the balances are read: the hand about to start may not take place.
    if (this.phase === Phase.STARTING) this.askedWhileStarting = ms;
    if (this.phase !== Phase.IDLE) return;
    this.phase = Phase.NEXT;
    this.nextHandTimer = this.sched.setTimeout(() => {
      this.nextHandTimer = null;
      this.startHand();
    }, ms);
  }

  /**
   * Starts a hand when two players can cover the big blind and a person is watching: reads
   * the seated players' balances first, then deals (dealHand).
   */
  startHand() {
    if (this.phase !== Phase.IDLE && this.phase !== Phase.NEXT) return;
    this.cancelNextHand();
    this.phase = Phase.STARTING;
    this.askedWhileStarting = null;
    const ids = this.tournament ? [] : this.humans().map((o) => o.id);
    // A Sit & Go's stacks are its own: no balance is read.
    const reading = this.tournament ? Promise.resolve(new Map()) : this.bank.balances(ids, this.id);
    reading.then(
      (balances) => {
        if (this.phase !== Phase.STARTING) return;
        this.phase = Phase.IDLE;
        // No hand after all: nothing the reading reserved is at stake.
        if (!this.dealHand(balances) && ids.length) this.bank.sitOut?.(this.id, ids);
        if (this.askedWhileStarting !== null) this.scheduleNextHand(this.askedWhileStarting);
      },
      (e) => {
        if (this.phase !== Phase.STARTING) return;
        this.log.error(`room ${this.id}: no hand started, the balances could not be read: ${e?.message ?? e}`);
        this.phase = Phase.IDLE;
        this.scheduleNextHand(this.pace.betweenHands);
      },
    );
  }

  /** Who is dealt into the next hand (at a cash table the seats are tidied first). */
  nextPlayers(balances) {
    if (this.tournament) {
      if (!this.tournament.running) return [];
      this.setBlinds(this.tournament.beforeHand(this.handsPlayed + 1));
      return this.tournament.dealtIn();
    }
    this.refreshStacks(balances);
    this.tidySeats();
    // A person must be watching; a player whose socket dropped is not dealt in.
    const present = (o) => o.kind === 'bot' || !!o.session;
    if (!this.humans().some(present)) return [];
    const players = this.occupants().filter((o) => o.stack >= this.bigBlind && present(o) && !o.sittingOut);
    if (players.length >= 2) for (const o of this.humans()) if (o.sittingOut) o.satOutHands = (o.satOutHands ?? 0) + 1;
    return players;
  }

  dealHand(balances) {
    const players = this.nextPlayers(balances);
    if (players.length < 2) return false;
    this.button = engine.nextButton(players.map((o) => o.seat), this.button);
    const { state, events } = engine.startHand({
      players: players.map((o) => ({ seat: o.seat, stack: o.stack })),
      button: this.button,
      smallBlind: this.smallBlind,
      bigBlind: this.bigBlind,
      deck: shuffledDeck(this.rng),
    });
    this.hand = {
      state,
      number: ++this.handsPlayed,
      // Seats that have spent this hand's time bank.
      bankSpent: new Set(),
      participants: new Map(players.map((o) => [o.seat, { id: o.id, kind: o.kind, table: this.id, startStack: o.stack, settled: false }])),
    };
    const sittingOut = this.humans().filter((o) => !players.includes(o)).map((o) => o.id);
    if (sittingOut.length) this.bank.sitOut?.(this.id, sittingOut);
    this.phase = Phase.HAND;
    this.presenter.refill(this.waiting);
    this.tournament?.tellTable();
    this.advanceState(state, events);
    return true;
  }

  /** Human stacks follow their balances (rewards and purchases between hands count). */
  refreshStacks(balances) {
    for (const o of this.humans()) {
      const b = balances.get(o.id);
      if (b !== undefined && b !== null) o.stack = b;
    }
    // Bots' winnings too: no stack enters a hand above the chip ceiling, so every pot is exact.
    const ceiling = this.bank.ceiling ?? Number.MAX_SAFE_INTEGER;
    for (const o of this.occupants()) o.stack = Math.min(o.stack, ceiling);
  }

  /** Between hands: players who cannot cover the big blind go, bots come and go. */
  tidySeats() {
    const limit = this.pace.sitOutHands ?? 0;
    for (const o of this.humans()) {
      if (!o.sittingOut || limit <= 0 || o.satOutHands < limit) continue;
      this.presenter.stoodUp(o, o.satOutHands);
      this.removeOccupant(o.seat, `sat out ${o.satOutHands} hands`);
    }
    for (const o of this.occupants()) {
      if (o.stack >= this.bigBlind) continue;
      if (o.kind === 'human') {
        this.presenter.noChips(o);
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

  /** Takes the engine's new state and queues its events for playing out at the table's pace. */
  advanceState(state, events) {
    const hand = this.hand;
    hand.state = state;
    // A fold out of turn (someone left) keeps the current player's turn and timer running.
    const keepTurn = this.phase === Phase.TURN && !state.done && state.toAct === this.turn.seat && !events.some((e) => e.type === 'turn');
    if (!keepTurn) this.closeTurn();
    if (state.done) this.phase = Phase.SHOWING;
    for (const ev of events) {
      if (ev.type === 'end') this.settle(state);
      // Let the last chips and cards settle on the clients before the win.
      if (ev.type === 'award') this.timeline.push({ ev: { type: 'pause', ms: this.pace.beforeWin }, hand });
      this.timeline.push({ ev, hand });
      if (ev.type === 'end') this.timeline.push({ ev: { type: 'finish' }, hand });
    }
    this.timeline.run();
  }

  closeTurn() {
    this.turn = null;
    if (this.turnTimer) this.sched.clearTimeout(this.turnTimer);
    if (this.botTimer) this.sched.clearTimeout(this.botTimer);
    this.turnTimer = this.botTimer = null;
    if (this.phase === Phase.TURN) this.phase = Phase.HAND;
  }

  settle(state) {
    for (const p of state.players) {
      const occ = this.seating.at(p.seat);
      if (occ && occ.id === this.hand.participants.get(p.seat).id) occ.stack = p.stack;
    }
    if (this.tournament) this.tournament.handEnded(this.hand);
    else this.track(bookHand(this.hand, state, this.bank, this.log));
    this.onHandEnd(this, state);
  }

  /** Shows one queued item; returns how long to wait before the next one. */
  play({ ev, hand }) {
    const pace = this.pace;
    switch (ev.type) {
      case 'blinds':
      case 'post':
      case 'refund':
        this.presenter.engineEvent(ev, hand);
        return 0;
      case 'action':
        this.presenter.engineEvent(ev, hand);
        return pace.afterAction;
      case 'street':
        this.presenter.engineEvent(ev, hand);
        return pace.board;
      case 'deal':
        this.presenter.passCards(hand);
        return pace.deal;
      case 'turn':
        // A turn overtaken by a later change (the player left) is not opened.
        if (hand === this.hand && this.phase === Phase.HAND && hand.state.toAct === ev.seat) this.openTurnFor(ev.seat);
        return 0;
      case 'showdown':
        hand.reveals = ev.reveals;
        return 0;
      case 'faceUp':
        this.presenter.faceUp(ev, hand);
        return pace.faceUp;
      case 'pause':
        return ev.ms;
      case 'award':
        hand.shareCount = this.presenter.award(hand, ev);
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

  finishHand(hand) {
    if (hand !== this.hand || this.phase !== Phase.SHOWING) return;
    this.presenter.reset();
    this.phase = Phase.IDLE;
    this.tournament?.afterHand();
    if (!this.tournament || this.tournament.running) this.scheduleNextHand(this.pace.betweenHands);
    else this.onFinished(this);
  }

  openTurnFor(seat) {
    const st = this.hand.state;
    const la = engine.legalActions(st);
    if (!la || la.seat !== seat) return;
    const turn = { seat, until: this.sched.now() + this.pace.turn, bank: this.bankOf(seat), inBank: false };
    this.turn = turn;
    this.phase = Phase.TURN;
    this.presenter.turn(la, turn.bank ? this.pace.timeBankShown : 0);
    if (this.blindedAway(seat)) return this.answerForAway(turn);
    this.turnTimer = this.sched.setTimeout(() => this.onTimeout(turn), this.pace.turn);
    if (this.seating.at(seat)?.kind === 'bot') {
      const view = botView(st, la, this.bigBlind);
      this.botTimer = this.sched.setTimeout(() => this.botAct(turn, view), thinkTime(view, this.pace, this.rng));
    }
  }

  /** The time bank a seat still has in this hand, in ms (0 when spent or switched off). */
  bankOf(seat) {
    const { timeBank, timeBankShown } = this.pace;
    return timeBank > 0 && timeBankShown > 0 && !this.hand.bankSpent.has(seat) ? timeBank : 0;
  }

  botAct(turn, view) {
    if (this.turn !== turn) return;
    let a = decide(view, this.rng, STYLES[this.seating.at(turn.seat)?.style]);
    if (a.type === 'check' && !view.canCheck) a = { type: 'fold' };
    this.apply(turn.seat, a, 'bot');
  }

  onTimeout(turn) {
    if (this.turn !== turn) return;
    if (turn.bank && !turn.inBank) {
      // The turn time is up: the time bank runs (once a hand) before the table acts.
      turn.inBank = true;
      this.hand.bankSpent.add(turn.seat);
      turn.until = this.sched.now() + turn.bank;
      this.log.info(`room ${this.id}: seat ${turn.seat} is on its time bank`);
      this.turnTimer = this.sched.setTimeout(() => this.onTimeout(turn), turn.bank);
      return;
    }
    this.log.info(`room ${this.id}: seat ${turn.seat} ran out of time`);
    const { state, events } = engine.timeout(this.hand.state);
    this.advanceState(state, events);
  }

  /**
   * The open turn for a player shown the hand again: its actions, the seconds left and the
   * time bank still to come (on the bank, the ring shows one second and then what is left of it).
   */
  openTurnView() {
    if (this.phase !== Phase.TURN) return null;
    const left = Math.ceil((this.turn.until - this.sched.now()) / 1000);
    const la = engine.legalActions(this.hand.state);
    if (this.turn.inBank) return { la, secondsLeft: 1, bankSeconds: Math.max(1, Math.min(this.pace.timeBankShown, left - 1)) };
    const secondsLeft = Math.max(1, Math.min(this.pace.turnShown, left));
    return { la, secondsLeft, bankSeconds: this.turn.bank ? this.pace.timeBankShown : 0 };
  }

  /** The seat whose turn is open, or -1. */
  turnSeat() {
    return this.phase === Phase.TURN ? this.turn.seat : -1;
  }

  isTurnOf(accountId) {
    const seat = this.seatOf(accountId);
    return seat >= 0 && seat === this.turnSeat();
  }

  /**
   * A player's action from a request. Returns null when applied, or the reason it was refused
   * (the hand is then unchanged).
   */
  act(accountId, action) {
    const seat = this.seatOf(accountId);
    if (seat < 0) return 'not seated here';
    if (seat !== this.turnSeat()) return 'not this player\'s turn';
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

  /** Shows the turn again to a player whose request was refused. */
  repromptTurn(session) {
    if (this.phase !== Phase.TURN) return;
    this.presenter.reprompt(session, engine.legalActions(this.hand.state));
  }

  close() {
    for (const o of this.humans()) this.stopGrace(o);
    this.tournament?.close();
    this.closeTurn();
    this.cancelNextHand();
    this.timeline.stop();
    this.phase = Phase.CLOSED;
  }
}

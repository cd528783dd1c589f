// One Sit & Go at one table: registration until the seats are full (bots take the empty ones
// after a short wait), the buy-ins, the blind level of each hand, the places of the players
// who are out and the booking of their prizes. The table driver (Room) calls it at its moments;
// it never touches the engine.

import { SIT_AND_GO, levelOf, prizes, placeOut } from './rules.js';

export const Status = Object.freeze({
  REGISTERING: 'registering', // seats are taken; nothing is paid yet
  STARTING: 'starting', // the seats are full and the buy-ins are being taken
  RUNNING: 'running',
  FINISHED: 'finished',
});

export class SitAndGo {
  /** room: the table; ledger: the buy-in and prize bookings; rules: SIT_AND_GO or a variant. */
  constructor({ room, ledger, rules = SIT_AND_GO }) {
    this.room = room;
    this.ledger = ledger;
    this.rules = rules;
    this.prizes = prizes(rules);
    this.status = Status.REGISTERING;
    this.id = null; // the tournament's record, once it starts
    this.fillTimer = null;
    this.fillAt = 0;
    this.level = levelOf(1, rules);
    this.finishedPlaces = []; // [{ seat, id, kind, name, place, prize, shared }] in the order placed
  }

  get registering() {
    return this.status === Status.REGISTERING;
  }
  /** Past registration: a person who leaves now is blinded away, not stood up. */
  get underway() {
    return this.status === Status.STARTING || this.status === Status.RUNNING;
  }
  get running() {
    return this.status === Status.RUNNING;
  }

  /** Seats still in the tournament (chips left, not placed). */
  alive() {
    return this.room.occupants().filter((o) => !o.out && o.stack > 0);
  }

  // ---- registration ------------------------------------------------------------------

  /** A person took a seat: start when the table is full, else bots fill it after the wait. */
  seated() {
    if (!this.registering) return;
    if (this.room.occupants().length >= this.rules.seats) return this.begin();
    if (!this.fillTimer) {
      const wait = this.room.pace.sitAndGoFill;
      this.fillAt = this.room.sched.now() + wait;
      this.fillTimer = this.room.sched.setTimeout(() => {
        this.fillTimer = null;
        this.fill();
      }, wait);
    }
    this.tellTable();
  }

  /** A seat was given up during registration: with nobody left the wait stops. */
  vacated() {
    if (!this.registering) return;
    if (this.room.humans().length === 0) this.stopWait();
    else this.tellTable();
  }

  stopWait() {
    if (this.fillTimer) this.room.sched.clearTimeout(this.fillTimer);
    this.fillTimer = null;
  }

  fill() {
    if (!this.registering || this.room.humans().length === 0) return;
    while (this.room.occupants().length < this.rules.seats && this.room.seatBot() >= 0) {
      // keep seating
    }
    this.begin();
  }

  /** The seats are full: the buy-ins are taken once, and the first hand is dealt. */
  begin() {
    this.stopWait();
    this.status = Status.STARTING;
    const room = this.room;
    const start = async () => {
      this.id = await this.ledger.open(room.id, this.rules);
      const people = room.occupants().filter((o) => o.kind !== 'bot');
      const { refused } = await this.ledger.enter(this.id, people.map((o) => o.id), this.rules.buyIn);
      for (const id of refused) {
        const occ = people.find((o) => o.id === id);
        room.log.warn(`room ${room.id}: account ${id} cannot pay the buy-in of ${this.rules.buyIn}; stood up`);
        occ.session?.refuse?.('SitAndGo', 'sit-and-go-balance', 'Your balance no longer covers the buy-in.');
        room.removeOccupant(occ.seat, 'cannot pay the buy-in', { force: true });
      }
      while (room.occupants().length < this.rules.seats && room.seatBot() >= 0) {
        // bots take the seats of those who could not pay
      }
      if (room.closed) return;
      this.status = Status.RUNNING;
      room.log.info(`room ${room.id}: Sit & Go ${this.id} starts with ${people.length - refused.length} people and ${room.bots().length} bots`);
      this.tellTable();
      room.scheduleNextHand(room.pace.betweenHands);
    };
    room.track(
      start().catch((e) => {
        // Nothing was taken (the entries are one transaction): the table goes back to registering.
        room.log.error(`room ${room.id}: the Sit & Go could not start: ${e?.message ?? e}`);
        this.status = Status.REGISTERING;
        if (room.humans().length) this.seated();
      }),
    );
  }

  // ---- hands -------------------------------------------------------------------------

  /** Before hand `number` is dealt: its blinds. */
  beforeHand(number) {
    this.level = levelOf(number, this.rules);
    return this.level;
  }

  /** Who is dealt in: everyone with chips, present or not (those away are blinded away). */
  dealtIn() {
    return this.alive();
  }

  /**
   * The hand is over (stacks already updated): those left without chips are placed, their
   * prizes booked; the last one in wins.
   */
  handEnded(hand) {
    const room = this.room;
    const people = [...hand.participants.values()].filter((p) => p.kind !== 'bot').map((p) => p.id);
    if (people.length) {
      room.track(this.ledger.handPlayed(people).catch((e) => room.log.error(`tournament ${this.id}: hands of ${people.join(' ')} not counted: ${e?.message ?? e}`)));
    }
    const out = [];
    for (const [seat, part] of hand.participants) {
      const occ = room.occupantAt(seat);
      if (occ && occ.id === part.id && occ.stack === 0 && !occ.out) out.push({ seat, startStack: part.startStack, occ });
    }
    const stillIn = this.alive().filter((o) => !out.some((x) => x.occ === o));
    const placed = placeOut(out, stillIn.length, this.prizes).map((p) => ({ ...p, occ: out.find((x) => x.seat === p.seat).occ }));
    if (stillIn.length === 1) placed.unshift({ seat: stillIn[0].seat, place: 1, prize: this.prizes[0], shared: 1, occ: stillIn[0] });
    for (const p of placed) this.place(p);
    if (stillIn.length <= 1) {
      this.status = Status.FINISHED;
      room.log.info(`room ${room.id}: Sit & Go ${this.id} won by seat ${stillIn[0]?.seat}`);
      this.tellTable();
    }
  }

  place({ seat, place, prize, shared, occ }) {
    const room = this.room;
    occ.out = { place, prize, shared };
    const row = { seat, id: occ.id, kind: occ.kind, name: occ.name, place, prize, shared };
    this.finishedPlaces.push(row);
    room.log.info(`room ${room.id}: seat ${seat} (${occ.kind} ${occ.id}) places ${place}${shared > 1 ? ` (shared by ${shared})` : ''}, prize ${prize}`);
    const tell = () => room.presenter.broadcast('SitAndGoPlace', this.placeRecord(row));
    if (occ.kind === 'bot') return tell();
    // A person's place is told once the prize is booked, so that a balance asked for then has it.
    room.track(
      this.ledger
        .finish(this.id, occ.id, place, prize)
        .catch((e) => room.log.error(`tournament ${this.id}: prize of account ${occ.id} not booked: ${e?.message ?? e}`))
        .then(tell),
    );
  }

  /** After the hand's presentation: bots and those away who are out give up their seats. */
  afterHand() {
    for (const o of this.room.occupants()) {
      if (o.out && o.kind !== 'human' && this.status !== Status.FINISHED) this.room.removeOccupant(o.seat, 'is out of the tournament', { force: true });
    }
  }

  // ---- what the table is told -----------------------------------------------------

  placeRecord(row) {
    return { Seat: row.seat, Id: row.id, Name: row.name, Place: row.place, Prize: row.prize, Shared: row.shared };
  }

  record() {
    const lv = this.level;
    const startsIn = this.registering && this.fillTimer ? Math.max(0, Math.ceil((this.fillAt - this.room.sched.now()) / 1000)) : 0;
    return {
      Room: this.room.id,
      Status: this.status,
      BuyIn: this.rules.buyIn,
      Stack: this.rules.stack,
      Level: lv.level,
      SmallBlind: lv.smallBlind,
      BigBlind: lv.bigBlind,
      NextSmallBlind: lv.nextSmallBlind,
      NextBigBlind: lv.nextBigBlind,
      HandsToNext: lv.handsLeft,
      HandsPerLevel: this.rules.handsPerLevel,
      Prizes: this.prizes.join(','),
      Players: this.registering ? this.room.occupants().length : this.alive().length,
      Seats: this.rules.seats,
      StartsIn: startsIn,
    };
  }

  tellTable() {
    this.room.presenter.broadcast('SitAndGo', this.record());
  }

  /** A person joining (or taking the seat back) learns the tournament and the places so far. */
  welcome(occ) {
    this.room.presenter.send(occ, 'SitAndGo', this.record());
    for (const row of this.finishedPlaces) this.room.presenter.send(occ, 'SitAndGoPlace', this.placeRecord(row));
  }

  close() {
    this.stopWait();
  }
}

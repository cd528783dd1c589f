// The five seats of a table and the seats held for players between their seat check and their
// join. Only who sits where: no events, no hands, no timers.

export const SEATS = 5;

export class Seats {
  /** now: the table clock; holdMs: how long a seat is held after a seat check. */
  constructor({ now, holdMs }) {
    this.now = now;
    this.holdMs = holdMs;
    this.list = new Array(SEATS).fill(null);
    this.held = new Map(); // account id → expiry time
  }

  occupants() {
    return this.list.filter(Boolean);
  }
  humans() {
    return this.occupants().filter((o) => o.kind === 'human');
  }
  bots() {
    return this.occupants().filter((o) => o.kind === 'bot');
  }
  /** The seat of a person, or -1. */
  seatOf(accountId) {
    return this.list.findIndex((o) => o && o.kind === 'human' && o.id === accountId);
  }
  at(seat) {
    return Number.isInteger(seat) && seat >= 0 && seat < SEATS ? this.list[seat] : null;
  }

  /** Accounts holding a seat that they have not taken yet, except one. */
  liveHolds(exceptId = null) {
    const t = this.now();
    for (const [id, until] of this.held) if (until <= t) this.held.delete(id);
    return [...this.held.keys()].filter((id) => id !== exceptId && this.seatOf(id) < 0);
  }

  holds(accountId) {
    return this.liveHolds().includes(accountId);
  }

  /** Seats free for this account, counting seats held for others. */
  free(accountId = null) {
    return this.list.filter((o) => !o).length - this.liveHolds(accountId).length;
  }

  hold(accountId) {
    this.held.set(accountId, this.now() + this.holdMs);
  }

  release(accountId) {
    this.held.delete(accountId);
  }

  /** Puts an occupant in the first empty seat; returns the seat or -1. */
  place(occ) {
    const seat = this.list.findIndex((o) => !o);
    if (seat < 0) return -1;
    occ.seat = seat;
    this.list[seat] = occ;
    if (occ.kind === 'human') this.held.delete(occ.id);
    return seat;
  }

  vacate(seat) {
    const occ = this.list[seat];
    this.list[seat] = null;
    return occ;
  }
}

// The rooms of every stake: created on demand, filled with bots, found for a player.

import { Room } from './room.js';
import { localIds, FIRST_BOT_ID } from './ids.js';
import { localSeats } from './seat_registry.js';
import { tableSummary } from '../cluster/table_registry.js';

export { FIRST_BOT_ID };

// The client's table categories and its buy-in list.
export const DEFAULT_STAKES = [10_000_000, 100_000_000, 1_000_000_000, 4_000_000_000, 20_000_000_000, 100_000_000_000];

/**
 * elsewhere(): the tables other processes of a cluster own, as summaries (see
 * cluster/table_registry.js) with their `node`; none for one process alone.
 */
export function createLobby({ stakes = DEFAULT_STAKES, scheduler, rng, log, pace, bank, botsPerRoom = 3, catalogue, onHandEnd, ids = localIds(), seats = localSeats(), sitAndGo = null, elsewhere = () => [] }) {
  const rooms = new Map();

  /** A new Sit & Go table, open for registration; bots come only when its wait is over. */
  function createSitAndGo() {
    const room = new Room({
      id: ids.take('room'),
      stake: sitAndGo.rules.buyIn,
      scheduler,
      rng,
      log,
      pace,
      bank,
      botIds: () => ids.take('bot'),
      catalogue,
      onHandEnd,
      sitAndGo,
      onFinished: () => lobby.prune(),
    });
    rooms.set(room.id, room);
    log.info(`room ${room.id} opened as a Sit & Go at ${room.stake}`);
    return room;
  }

  function createRoom(stake) {
    const room = new Room({
      id: ids.take('room'),
      stake,
      scheduler,
      rng,
      log,
      pace,
      bank,
      botIds: () => ids.take('bot'),
      botTarget: botsPerRoom,
      catalogue,
      onHandEnd,
    });
    rooms.set(room.id, room);
    for (let i = 0; i < Math.min(botsPerRoom, 4); i++) room.seatBot();
    log.info(`room ${room.id} opened at ${stake} with ${room.bots().length} bots${room.bots().length ? ` (${room.bots().map((b) => b.id).join(' ')})` : ''}`);
    return room;
  }

  const lobby = {
    rooms,
    stakes,
    isStake: (v) => stakes.includes(v),
    get: (id) => rooms.get(id),

    /**
     * A table of this stake with a seat for the account, on this process or another: the
     * liveliest one (this process's first among equals), or a new one here. Its summary.
     */
    roomFor(stake, accountId, exceptId = null) {
      const here = [...rooms.values()].filter((r) => !r.tournament && r.stake === stake && r.id !== exceptId && !r.closed).map((r) => ({ ...tableSummary(r), free: r.freeSeats(accountId) }));
      const there = elsewhere().filter((r) => r.stake === stake && r.id !== exceptId);
      // A full table whose bots are all in the running hand has no seat to give before that
      // hand ends: a new table is opened rather than every newcomer refused there.
      const candidates = [...here, ...there].filter((r) => r.free > 0 || r.spareBots > 0);
      candidates.sort((a, b) => b.humans - a.humans || b.occupants - a.occupants || !!a.node - !!b.node || a.id - b.id);
      const withSeat = candidates.find((r) => r.free > 0);
      return withSeat ?? candidates[0] ?? tableSummary(createRoom(stake));
    },

    /** Whether this server runs Sit & Go tables. */
    offersSitAndGo: () => !!sitAndGo,

    /** The Sit & Go open for registration (with a free seat for the account), or a new one. */
    sitAndGoFor(accountId) {
      const open = [...rooms.values()].filter((r) => r.tournament?.registering && !r.closed && (r.seatOf(accountId) >= 0 || r.freeSeats(accountId) > 0));
      open.sort((a, b) => b.humans().length - a.humans().length || a.id - b.id);
      return open[0] ?? createSitAndGo();
    },

    /** The room an account is seated in, if any. */
    seatedRoom(accountId) {
      for (const r of rooms.values()) if (r.seatOf(accountId) >= 0) return r;
      return null;
    },

    /** Chips an account has at stake in a running hand (not available elsewhere meanwhile). */
    inPlay(accountId) {
      return lobby.seatedRoom(accountId)?.atStake(accountId) ?? 0;
    },

    /**
     * Holds a seat at `room` for the account; returns null, or why not. An account holds one
     * seat across all its sockets: a seat check releases what it held at other tables, and is
     * refused while the account sits at another one.
     */
    async reserve(room, accountId) {
      const seated = lobby.seatedRoom(accountId);
      if (seated && seated !== room) return { why: `account sits at room ${seated.id}`, elsewhere: true };
      // Across the processes of a cluster: the store's one seat per account.
      const taken = await seats.claim(accountId, room.id);
      if (taken) return { why: taken, elsewhere: true };
      if (room.closed || !room.reserve(accountId)) {
        seats.releaseHolds(accountId);
        return { why: `room ${room.id} is full` };
      }
      for (const r of rooms.values()) if (r !== room) r.release(accountId);
      return null;
    },

    /** Seats the account at `room` unless it sits or holds a seat elsewhere; the seat or -1. */
    async seat(room, session, account) {
      const elsewhere = [...rooms.values()].find((r) => r !== room && (r.seatOf(account.id) >= 0 || r.holdsFor(account.id)));
      if (elsewhere) {
        log.warn(`refuse ${session.sid} PlayerJoin: account ${account.id} has its seat at room ${elsewhere.id}`);
        return -1;
      }
      if (!(await seats.confirm(account.id, room.id))) {
        log.warn(`refuse ${session.sid} PlayerJoin: account ${account.id} has its seat at another table of the cluster`);
        return -1;
      }
      return room.seatHuman(session, account);
    },

    /** Gives up every seat held for the account by a seat check. */
    release(accountId) {
      for (const r of rooms.values()) r.release(accountId);
      seats.releaseHolds(accountId);
    },

    /** Closes rooms nobody is in, keeping one per stake; a Sit & Go once it is over or unwatched in registration. */
    prune() {
      for (const r of [...rooms.values()]) {
        if (!r.tournament || r.humans().length > 0 || r.hasHolds() || r.handRunning()) continue;
        const st = r.tournament.status;
        if (st === 'finished' || (st === 'registering' && r.occupants().length === 0)) {
          r.close();
          rooms.delete(r.id);
        }
      }
      for (const stake of stakes) {
        const list = [...rooms.values()].filter((r) => !r.tournament && r.stake === stake);
        for (const r of list.slice(1)) {
          if (r.humans().length === 0 && !r.hasHolds() && !r.handRunning()) {
            r.close();
            rooms.delete(r.id);
          }
        }
      }
    },

    start() {
      if (botsPerRoom > 0) for (const s of stakes) if (![...rooms.values()].some((r) => r.stake === s)) createRoom(s);
    },

    close() {
      for (const r of rooms.values()) r.close();
    },
  };
  return lobby;
}

// Requests of the lobby and the table: choosing a room, entering it, acting, leaving.

import { text, wholeNumber, RequestError } from '../util/validate.js';
import { bigBlindOf } from './room.js';

export function createTableHandlers({ lobby, store, log }) {
  /** A table's lobby row, from its summary (a table of this process or another's). */
  function documentRow(table) {
    return {
      Status: 'yes',
      EntryFee: table.stake,
      Id: table.id,
      RoomID: table.id,
      Firstprize: bigBlindOf(table.stake),
      RoomLength: String(table.occupants),
    };
  }

  function currentRoom(session) {
    const r = lobby.seatedRoom(session.account.id);
    return r;
  }

  /** The room named by a request must be the one the player sits in. */
  function actingRoom(session, rec) {
    const roomId = wholeNumber(rec, 'Room', { min: 1, max: 2147483647 });
    const room = currentRoom(session);
    if (!room || room.id !== roomId) throw new RequestError(`not seated in room ${roomId}`);
    return room;
  }

  /** A refused action: logged, and the turn shown again when it is the player's. */
  function refuse(session, room, name, why) {
    log.warn(`refuse ${session.sid} ${name}: ${why}`);
    if (room.isTurnOf(session.account.id)) room.repromptTurn(session);
  }

  function act(session, room, action, name) {
    const refused = room.act(session.account.id, action);
    if (refused) refuse(session, room, name, refused);
  }

  function leaveAll(session, reason) {
    const room = currentRoom(session);
    if (room && reason === 'disconnected') {
      // A dropped socket's seat is held for the grace time; a socket that closes after another
      // one took its seat over leaves nothing.
      if (room.seatedOn(session.account.id, session)) room.dropped(session.account.id);
      session.pendingRoom = null;
      return null;
    }
    if (room) room.leave(session.account.id, reason);
    lobby.release(session.account.id);
    session.pendingRoom = null;
    lobby.prune();
    return room;
  }

  const handlers = {

    GetDocuments(session, rec) {
      const kind = text(rec, 'One', { max: 16 });
      const me = session.account.id;
      if (kind === 'no') {
        for (const stake of lobby.stakes) session.emit('GetDocuments', documentRow(lobby.roomFor(stake, me)));
        return;
      }
      if (kind === 'yes') {
        const fee = wholeNumber(rec, 'FValue');
        if (!lobby.isStake(fee)) return session.emit('GetDocuments2', { Status: 'no', EntryFee: fee, Id: 0, RoomID: 0, Firstprize: 0, RoomLength: '0' });
        return session.emit('GetDocuments2', documentRow(lobby.roomFor(fee, me)));
      }
      if (kind === 'similar') {
        const fee = wholeNumber(rec, 'StartBet');
        const except = wholeNumber(rec, 'Room', { max: 2147483647 });
        if (!lobby.isStake(fee)) throw new RequestError(`no tables at ${fee}`);
        return session.emit('GetDocuments3', documentRow(lobby.roomFor(fee, me, except)));
      }
      throw new RequestError(`unknown One ${kind}`);
    },

    async CheckSeatRoom(session, rec) {
      const roomId = wholeNumber(rec, 'Room', { max: 2147483647 });
      const room = lobby.get(roomId);
      const me = session.account.id;
      const seated = currentRoom(session);
      // A client coming back after a lost connection asks for the seat it held, and only that:
      // a seat given up meanwhile is not replaced by a new one.
      if (text(rec, 'Rejoin', { max: 8, fallback: '' }) === 'yes' && (!room || room.seatOf(me) < 0)) {
        log.info(`rejoin ${session.sid}: no seat held for account ${me} in room ${roomId}`);
        return session.emit('CheckSeatRoom', { Status: 'no' });
      }
      // This socket's own seat (or one whose socket is gone) is given up for the new table.
      if (room && seated && seated !== room && seated.mayMove(me, session)) await leaveAll(session, 'moves to another room')?.settled();
      const balance = (await store.byId(me))?.chips ?? 0;
      const held = !room || balance < room.stake ? null : await lobby.reserve(room, me);
      const refused = !room ? `no room ${roomId}` : balance < room.stake ? `${balance} chips below the entry fee ${room.stake}` : held?.why;
      if (!refused) {
        session.pendingRoom = room.id;
        return session.emit('CheckSeatRoom', { Status: 'yes' });
      }
      if (room) log.warn(`refuse ${session.sid} CheckSeatRoom: ${refused}`);
      // A seat kept at another table is the player's to give up: say so before the "no",
      // which the client would otherwise show as a full room.
      const elsewhere = room && lobby.seatedRoom(me);
      if ((elsewhere && elsewhere !== room) || held?.elsewhere) {
        session.refuse?.('CheckSeatRoom', 'seat-elsewhere', 'You already have a seat at another table. Leave it before you sit here.');
      }
      session.emit('CheckSeatRoom', { Status: 'no' });
      if (room) session.emit('RoomFull');
    },

    StartGame(session) {
      const room = lobby.get(session.pendingRoom);
      if (!room) throw new RequestError('no seat checked');
      session.emit('StartGame', { StartBet: String(room.stake), Room: String(room.id) });
    },

    Room(session, rec) {
      const roomId = wholeNumber(rec, 'Room', { max: 2147483647 });
      const room = lobby.get(roomId);
      if (!room || session.pendingRoom !== roomId) throw new RequestError(`room ${roomId} was not offered`);
      const stake = wholeNumber(rec, 'StartBet');
      if (stake !== room.stake) throw new RequestError(`room ${roomId} is not at ${stake}`);
      session.emit('RoomConnected', { StartBet: String(room.stake), Room: String(room.id) });
    },

    async PlayerJoin(session, rec) {
      const roomId = wholeNumber(rec, 'Room', { max: 2147483647 });
      const room = lobby.get(roomId);
      if (!room || session.pendingRoom !== roomId) throw new RequestError(`room ${roomId} was not offered`);
      // Name, chips, level and looks come from the account, never from the request.
      const account = await store.byId(session.account.id);
      if (session.pendingRoom !== roomId || room.closed) throw new RequestError(`room ${roomId} is no longer offered`);
      const seat = await lobby.seat(room, session, account);
      if (seat < 0) {
        session.emit('RoomFull');
        session.emit('PlayerLeave', { Seat: session.youSeat ?? 0 });
      }
      session.pendingRoom = null;
    },

    async PlayerLeave(session) {
      const room = leaveAll(session, 'leaves');
      // Not seated: still answer for the player's own seat so the client goes back to the menu.
      if (!room) session.emit('PlayerLeave', { Seat: session.youSeat ?? 0 });
      // What the leaver lost is booked before the next request of this socket is handled.
      else await room.settled();
    },

    BET(session, rec) {
      act(session, actingRoom(session, rec), { type: 'bet' }, 'BET');
    },
    CHECK(session, rec) {
      act(session, actingRoom(session, rec), { type: 'check' }, 'CHECK');
    },
    FOLD(session, rec) {
      act(session, actingRoom(session, rec), { type: 'fold' }, 'FOLD');
    },
    RAISE(session, rec) {
      const room = actingRoom(session, rec);
      let amount;
      try {
        amount = wholeNumber(rec, 'Raise', { min: 1 });
      } catch (e) {
        // An amount that is no amount is refused like one the rules refuse.
        if (!(e instanceof RequestError)) throw e;
        return refuse(session, room, 'RAISE', e.message);
      }
      act(session, room, { type: 'raise', amount }, 'RAISE');
    },

    // Sitting out keeps the seat without being dealt in (nor posting blinds) from the next
    // hand on, until "no" (the player is back).
    SitOut(session, rec) {
      const room = actingRoom(session, rec);
      const answer = text(rec, 'SitOut', { max: 8 });
      if (answer !== 'yes' && answer !== 'no') throw new RequestError(`SitOut ${answer}`);
      room.sitOut(session.account.id, answer === 'yes');
    },

    // A Sit & Go open for registration; entering it is the usual seat check and join by its room.
    SitAndGoLobby(session) {
      if (!lobby.offersSitAndGo()) throw new RequestError('no Sit & Go here');
      const room = lobby.sitAndGoFor(session.account.id);
      const t = room.tournament.record();
      session.emit('SitAndGoLobby', { Room: t.Room, EntryFee: room.stake, Stack: t.Stack, Prizes: t.Prizes, Players: t.Players, Seats: t.Seats, HandsPerLevel: t.HandsPerLevel });
    },

    PlayerDetails(session) {
      const room = currentRoom(session);
      if (!room) return;
      for (const row of room.details()) session.emit('PlayerDetails', row);
    },

    async PlayerDetailsSingle(session, rec, { social }) {
      const room = actingRoom(session, rec);
      const seat = wholeNumber(rec, 'Seat', { max: 4 });
      const o = room.occupantAt(seat);
      if (!o) throw new RequestError(`seat ${seat} is empty`);
      const row = room.playerRow(seat);
      // "yes" hides the add-friend button: for a friend, and for oneself or a bot, who cannot be asked.
      const noRequest = o.kind !== 'human' || o.id === session.account.id || (await social.areFriends(session.account.id, o.id));
      session.emit('PlayerDetailsSingle', row);
      session.emit('CheckFriends', { Status: noRequest ? 'yes' : 'no' });
    },
  };
  return { handlers, leaveAll };
}

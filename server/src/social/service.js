// Friends, invitations, messages and chip transfers.

import { statements } from '../db/index.js';
import { text, wholeNumber, requestId as readRequestId, RequestError, RefusedError } from '../util/validate.js';
import { createRateLimiter } from '../net/transport.js';

export const MAX_MESSAGE_CHARS = 500;
// Lines one account may write: a burst, then one a second. Each line is answered with the
// whole conversation, so this also bounds what a writer makes the server send.
export const MESSAGE_RATE = { ratePerSecond: 1, burst: 5 };
const LIST_LIMIT = 100;

export function createSocial({ db, store, lobby, now, log, sessionsOf, messageRate = MESSAGE_RATE }) {
  const q = statements(db);
  const writers = new Map(); // account id → rate limiter of its lines
  const pair = (x, y) => (x < y ? [x, y] : [y, x]);

  const social = {
    areFriends(x, y) {
      return x !== y && !!q('SELECT 1 FROM friends WHERE a = ? AND b = ?').get(...pair(x, y));
    },
    befriend(x, y) {
      q('INSERT OR IGNORE INTO friends (a, b, since) VALUES (?, ?, ?)').run(...pair(x, y), now());
      q('DELETE FROM invitations WHERE (from_id = ? AND to_id = ?) OR (from_id = ? AND to_id = ?)').run(x, y, y, x);
    },
    friendsOf(id) {
      return q(`SELECT acc.id, acc.name, acc.avatar FROM friends f JOIN accounts acc ON acc.id = CASE WHEN f.a = ? THEN f.b ELSE f.a END
                WHERE f.a = ? OR f.b = ? ORDER BY acc.name LIMIT ${LIST_LIMIT}`).all(id, id, id);
    },
    /** Sends a friend request; one already received the other way makes them friends. */
    invite(from, to) {
      if (from === to || social.areFriends(from, to)) return 'nothing to do';
      if (q('SELECT 1 FROM invitations WHERE from_id = ? AND to_id = ?').get(to, from)) {
        social.befriend(from, to);
        return 'friends';
      }
      const pending = q('SELECT COUNT(*) AS n FROM invitations WHERE from_id = ?').get(from).n;
      if (pending >= 200) return 'too many pending invitations';
      q('INSERT OR IGNORE INTO invitations (from_id, to_id, created_at) VALUES (?, ?, ?)').run(from, to, now());
      return 'invited';
    },
  };

  const none = (extra) => ({ Status: 'no', Name: '', Id: 0, Avatar: 0, IdValue: 0, ...extra });
  const self = (session) => session.account.id;

  const handledBefore = (accountId, event, id) =>
    !!q('SELECT 1 FROM handled_requests WHERE account_id = ? AND event = ? AND request_id = ?').get(accountId, event, id);

  function transfer(fromId, toId, amount, keep, id) {
    return db.transaction(() => {
      if (!store.debit(fromId, amount, keep)) return false;
      // Noted with the booking itself: a refused or failed transfer leaves its identifier free.
      if (id !== null) q('INSERT INTO handled_requests (account_id, event, request_id, created_at) VALUES (?, ?, ?, ?)').run(fromId, 'TransferChips', id, now());
      store.credit(toId, amount);
      q('INSERT INTO transfers (from_id, to_id, amount, created_at) VALUES (?, ?, ?, ?)').run(fromId, toId, amount, now());
      return true;
    })();
  }

  const handlers = {
    AddFriend(session, rec) {
      // The id of the player whose profile is open names exactly that player; the seat is
      // the older form, which names whoever sits there now.
      const room = lobby.seatedRoom(self(session));
      let o;
      if (rec.FriendId !== undefined && rec.FriendId !== null) {
        const id = wholeNumber(rec, 'FriendId', { min: 1 });
        o = room?.occupants().find((x) => x.kind === 'human' && x.id === id);
        if (!o) throw new RequestError(`${id} does not sit at the asker's table`);
      } else {
        const seat = wholeNumber(rec, 'Seat', { max: 4 });
        o = room?.occupantAt(seat);
        if (!o || o.kind !== 'human') throw new RequestError(`no person at seat ${seat}`);
      }
      const result = social.invite(self(session), o.id);
      log.info(`friend request ${self(session)} → ${o.id}: ${result}`);
    },

    FriendsPanel(session) {
      const rows = social.friendsOf(self(session));
      if (!rows.length) return session.emit('FriendsPanel', none());
      for (const f of rows) session.emit('FriendsPanel', { Status: 'yes', Name: f.name, Id: f.id, Avatar: f.avatar, IdValue: f.id });
    },

    InvitationPanel(session) {
      const me = self(session);
      const rows = q(`SELECT i.id, i.from_id, acc.name, acc.avatar FROM invitations i JOIN accounts acc ON acc.id = i.from_id
                      WHERE i.to_id = ? ORDER BY i.id LIMIT ${LIST_LIMIT}`).all(me);
      if (!rows.length) return session.emit('InvitationPanel', { ...none(), ToValue: 0, FromValue: 0 });
      for (const r of rows) {
        session.emit('InvitationPanel', { Status: 'yes', Name: r.name, Id: r.from_id, ToValue: me, FromValue: r.from_id, IdValue: r.id, Avatar: r.avatar });
      }
    },

    AcceptInvitation(session, rec) {
      const id = wholeNumber(rec, 'Id', { min: 1 });
      const from = wholeNumber(rec, 'From', { min: 1 });
      const inv = q('SELECT * FROM invitations WHERE id = ?').get(id);
      if (!inv || inv.to_id !== self(session) || inv.from_id !== from) throw new RequestError(`no invitation ${id} from ${from} to this player`);
      social.befriend(inv.from_id, inv.to_id);
      log.info(`friends ${inv.from_id} and ${inv.to_id}`);
    },

    MessagesPanel(session) {
      const me = self(session);
      const rows = q(`SELECT acc.id, acc.name, acc.avatar, MAX(m.id) AS last FROM messages m
                      JOIN accounts acc ON acc.id = CASE WHEN m.from_id = ? THEN m.to_id ELSE m.from_id END
                      WHERE m.from_id = ? OR m.to_id = ? GROUP BY acc.id ORDER BY last DESC LIMIT ${LIST_LIMIT}`).all(me, me, me);
      if (!rows.length) return session.emit('MessagesPanel', none());
      for (const r of rows) session.emit('MessagesPanel', { Status: 'yes', Name: r.name, Id: r.id, IdValue: r.id, Avatar: r.avatar });
    },

    GetMessage(session, rec) {
      const other = wholeNumber(rec, 'IdValue2', { min: 1 });
      sendConversation(session, other);
    },

    WriteMessage(session, rec) {
      const me = self(session);
      const other = wholeNumber(rec, 'IdValue2', { min: 1 });
      const raw = text(rec, 'Message', { max: Number.MAX_SAFE_INTEGER, fallback: '' });
      if (raw.length > MAX_MESSAGE_CHARS) {
        throw new RefusedError('message-length', `A message holds at most ${MAX_MESSAGE_CHARS} characters.`, `Message longer than ${MAX_MESSAGE_CHARS}`);
      }
      const body = raw.trim();
      if (!social.areFriends(me, other)) throw new RequestError(`${other} is not a friend`);
      if (body && !allowLine(me)) throw new RefusedError('message-rate', 'You are sending messages too fast. Please wait a moment.', 'more lines than the message rate allows');
      if (body && !/[\u0000-\u0008\u000b-\u001f\u007f]/.test(body)) {
        q('INSERT INTO messages (from_id, to_id, body, created_at) VALUES (?, ?, ?, ?)').run(me, other, body, now());
      }
      // The client empties its chat and fills it again from the lines that follow.
      sendConversation(session, other);
    },

    GetTransfer(session) {
      const me = self(session);
      const rows = q(`SELECT t.id, t.amount, t.from_id, t.to_id, fa.name AS from_name, fa.avatar AS from_avatar, ta.name AS to_name, ta.avatar AS to_avatar
                      FROM transfers t JOIN accounts fa ON fa.id = t.from_id JOIN accounts ta ON ta.id = t.to_id
                      WHERE t.from_id = ? OR t.to_id = ? ORDER BY t.id DESC LIMIT ${LIST_LIMIT}`).all(me, me);
      if (!rows.length) return session.emit('GetTransfer', { Status: 'no', Amount: '', Name: '', Name2: '', Id: 0, Avatar: 0, AvatarStr2: 0 });
      for (const r of rows) {
        session.emit('GetTransfer', { Status: 'yes', Amount: String(r.amount), Name: r.from_name, Name2: r.to_name, Id: r.id, Avatar: r.from_avatar, AvatarStr2: r.to_avatar });
      }
    },

    TransferChips(session, rec) {
      // Every refusal is answered, so the client's confirm step never waits for nothing.
      const me = self(session);
      let id;
      try {
        id = readRequestId(rec);
      } catch (e) {
        throw new RefusedError('request-id', 'This transfer could not be sent. Please try again.', e.message);
      }
      // A repeat of a transfer already booked (its answer lost, the confirm pressed again)
      // gets the same answer and moves nothing, whatever the balance says now.
      if (id !== null && handledBefore(me, 'TransferChips', id)) {
        log.info(`transfer ${id} from ${me} repeated; nothing moved`);
        return session.emit('TransferChips', { RequestId: id });
      }
      let to, amount;
      try {
        to = wholeNumber(rec, 'To', { min: 1 });
        amount = wholeNumber(rec, 'Amount', { min: 1 });
      } catch (e) {
        throw new RefusedError('transfer-amount', 'Please enter a whole number of chips.', e.message);
      }
      if (to === me) throw new RefusedError('transfer-self', 'You cannot send chips to yourself.', 'a transfer to oneself');
      if (!social.areFriends(me, to)) throw new RefusedError('transfer-not-friend', 'You can only send chips to a friend.', `${to} is not a friend`);
      const balance = store.byId(me)?.chips ?? 0;
      const stake = lobby.inPlay(me);
      if (balance < amount) throw new RefusedError('transfer-balance', 'You do not have enough chips for this transfer.', `balance does not allow ${amount}`);
      if (!transfer(me, to, amount, stake, id)) {
        throw new RefusedError('transfer-at-stake', 'Some of your chips are at stake at a table. Please wait for the hand to end.', `${stake} chips at stake leave less than ${amount}`);
      }
      log.info(`transfer ${amount} from ${me} to ${to}`);
      if (id === null) session.emit('TransferChips');
      else session.emit('TransferChips', { RequestId: id });
      const from = store.byId(me)?.name ?? '';
      for (const s of sessionsOf(to)) s.emit('TransferReceived', { From: from, Amount: amount });
    },
  };

  function allowLine(accountId) {
    let lim = writers.get(accountId);
    if (!lim) {
      if (writers.size >= 10_000) writers.clear();
      lim = createRateLimiter({ ...messageRate, now });
      writers.set(accountId, lim);
    }
    return lim.take();
  }

  function sendConversation(session, other) {
    const me = self(session);
    if (!social.areFriends(me, other) && !q('SELECT 1 FROM messages WHERE (from_id = ? AND to_id = ?) OR (from_id = ? AND to_id = ?) LIMIT 1').get(me, other, other, me)) {
      throw new RequestError(`no conversation with ${other}`);
    }
    const rows = q(`SELECT * FROM (SELECT id, from_id, body FROM messages WHERE (from_id = ? AND to_id = ?) OR (from_id = ? AND to_id = ?)
                    ORDER BY id DESC LIMIT ${LIST_LIMIT}) ORDER BY id`).all(me, other, other, me);
    for (const m of rows) session.emit('GetMessage', { Side: m.from_id === me ? 'right' : 'left', Message: m.body });
  }

  return { social, handlers };
}

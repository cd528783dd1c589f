// Friends, invitations, messages and chip transfers.

import { statements } from '../db/index.js';
import { text, wholeNumber, playerText, requestId as readRequestId, RequestError, RefusedError } from '../util/validate.js';
import { createBuckets } from '../util/buckets.js';

export const MAX_MESSAGE_CHARS = 500;
// Lines one account may write: a burst, then one a second. Each line is answered with the
// whole conversation, so this also bounds what a writer makes the server send.
export const MESSAGE_RATE = { ratePerSecond: 1, burst: 5 };
// Transfers one account may send: a burst, then one every two seconds. Far above what a
// player sends by hand, far below what would grow a history by thousands of rows a second.
export const TRANSFER_RATE = { ratePerSecond: 0.5, burst: 10 };
const LIST_LIMIT = 100;

export function createSocial({ db, store, lobby, now, log, sessionsOf, messageRate = MESSAGE_RATE, transferRate = TRANSFER_RATE }) {
  const q = statements(db);
  const lines = createBuckets({ now, ...messageRate }); // by account
  const transfers = createBuckets({ now, ...transferRate }); // by account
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
      // Newest conversations first, each side of the pair read through its index in order.
      const rows = q(`SELECT b AS other, last_id FROM conversations WHERE a = ? UNION ALL
                      SELECT a AS other, last_id FROM conversations WHERE b = ? ORDER BY last_id DESC LIMIT ${LIST_LIMIT}`).all(me, me);
      let sent = 0;
      for (const r of rows) {
        const acc = store.byId(r.other);
        if (!acc) continue;
        session.emit('MessagesPanel', { Status: 'yes', Name: acc.name, Id: acc.id, IdValue: acc.id, Avatar: acc.avatar });
        sent++;
      }
      if (!sent) session.emit('MessagesPanel', none());
    },

    GetMessage(session, rec) {
      const other = wholeNumber(rec, 'IdValue2', { min: 1 });
      sendConversation(session, other);
    },

    WriteMessage(session, rec) {
      const me = self(session);
      const other = wholeNumber(rec, 'IdValue2', { min: 1 });
      const raw = text(rec, 'Message', { max: Number.MAX_SAFE_INTEGER, fallback: '' });
      let line;
      try {
        line = playerText(raw, { max: MAX_MESSAGE_CHARS });
      } catch (e) {
        if (/longer than/.test(e.message)) throw new RefusedError('message-length', `A message holds at most ${MAX_MESSAGE_CHARS} characters.`, e.message);
        throw new RefusedError('message-invalid', 'This message has characters that cannot be sent.', e.message);
      }
      const body = line.trim();
      if (!social.areFriends(me, other)) throw new RequestError(`${other} is not a friend`);
      if (body && !allowLine(me)) throw new RefusedError('message-rate', 'You are sending messages too fast. Please wait a moment.', 'more lines than the message rate allows');
      if (body) {
        db.transaction(() => {
          const stored = q('INSERT INTO messages (from_id, to_id, body, created_at) VALUES (?, ?, ?, ?)').run(me, other, body, now());
          q(`INSERT INTO conversations (a, b, last_id) VALUES (?, ?, ?)
             ON CONFLICT (a, b) DO UPDATE SET last_id = excluded.last_id`).run(...pair(me, other), Number(stored.lastInsertRowid));
        })();
      }
      // The client empties its chat and fills it again from the lines that follow.
      sendConversation(session, other);
    },

    GetTransfer(session) {
      const me = self(session);
      // The newest rows of each side through its index in order, merged: however long the
      // history grows, no more than a page is read.
      const rows = q(`SELECT id, amount, from_id, to_id FROM transfers WHERE from_id = ? UNION ALL
                      SELECT id, amount, from_id, to_id FROM transfers WHERE to_id = ? ORDER BY id DESC LIMIT ${LIST_LIMIT}`).all(me, me);
      const people = new Map();
      const person = (id) => {
        if (!people.has(id)) people.set(id, store.byId(id) ?? { name: '', avatar: 0 });
        return people.get(id);
      };
      if (!rows.length) return session.emit('GetTransfer', { Status: 'no', Amount: '', Name: '', Name2: '', Id: 0, Avatar: 0, AvatarStr2: 0 });
      for (const r of rows) {
        const from = person(r.from_id);
        const to = person(r.to_id);
        session.emit('GetTransfer', { Status: 'yes', Amount: String(r.amount), Name: from.name, Name2: to.name, Id: r.id, Avatar: from.avatar, AvatarStr2: to.avatar });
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
      if (!transfers.take(me)) throw new RefusedError('transfer-rate', 'You are sending chips too often. Please wait a moment.', 'more transfers than the transfer rate allows');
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

  const allowLine = (accountId) => lines.take(accountId);

  function sendConversation(session, other) {
    const me = self(session);
    if (!social.areFriends(me, other) && !q('SELECT 1 FROM messages WHERE (from_id = ? AND to_id = ?) OR (from_id = ? AND to_id = ?) LIMIT 1').get(me, other, other, me)) {
      throw new RequestError(`no conversation with ${other}`);
    }
    // The newest lines of both directions through the index in order, sent oldest first.
    const rows = q(`SELECT id, from_id, body FROM messages WHERE from_id = ? AND to_id = ? UNION ALL
                    SELECT id, from_id, body FROM messages WHERE from_id = ? AND to_id = ? ORDER BY id DESC LIMIT ${LIST_LIMIT}`).all(me, other, other, me);
    rows.reverse();
    for (const m of rows) session.emit('GetMessage', { Side: m.from_id === me ? 'right' : 'left', Message: m.body });
  }

  return { social, handlers };
}

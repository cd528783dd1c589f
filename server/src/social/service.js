// Friends, invitations, messages and chip transfers.

import { statements } from '../db/index.js';
import { text, wholeNumber, RequestError, RefusedError } from '../util/validate.js';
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

  function transfer(fromId, toId, amount) {
    return db.transaction(() => {
      if (!store.debit(fromId, amount, lobby.inPlay(fromId))) return false;
      store.credit(toId, amount);
      q('INSERT INTO transfers (from_id, to_id, amount, created_at) VALUES (?, ?, ?, ?)').run(fromId, toId, amount, now());
      return true;
    })();
  }

  const handlers = {
    AddFriend(session, rec) {
      const seat = wholeNumber(rec, 'Seat', { max: 4 });
      const room = lobby.seatedRoom(self(session));
      const o = room?.occupantAt(seat);
      if (!o || o.kind !== 'human') throw new RequestError(`no person at seat ${seat}`);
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
      const body = text(rec, 'Message', { max: MAX_MESSAGE_CHARS, fallback: '' }).trim();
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
      const me = self(session);
      const to = wholeNumber(rec, 'To', { min: 1 });
      const amount = wholeNumber(rec, 'Amount', { min: 1 });
      if (to === me) throw new RequestError('a transfer to oneself');
      if (!social.areFriends(me, to)) throw new RequestError(`${to} is not a friend`);
      if (!transfer(me, to, amount)) throw new RequestError(`balance does not allow ${amount}`);
      log.info(`transfer ${amount} from ${me} to ${to}`);
      for (const s of sessionsOf(me)) s.emit('TransferChips');
      for (const s of sessionsOf(to)) s.emit('TransferChips');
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

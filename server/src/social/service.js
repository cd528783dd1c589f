// Friends, invitations, messages and chip transfers.

import { text, wholeNumber, requestId as readRequestId, RequestError, RefusedError } from '../util/validate.js';
import { createRateLimiter } from '../net/transport.js';

export const MAX_MESSAGE_CHARS = 500;
// Lines one account may write: a burst, then one a second. Each line is answered with the
// whole conversation, so this also bounds what a writer makes the server send.
export const MESSAGE_RATE = { ratePerSecond: 1, burst: 5 };
const LIST_LIMIT = 100;

export function createSocial({ db, store, lobby, seats, now, log, toAccount, shared = null, messageRate = MESSAGE_RATE }) {
  const writers = new Map(); // account id → rate limiter of its lines
  const pair = (x, y) => (x < y ? [x, y] : [y, x]);

  const social = {
    async areFriends(x, y) {
      return x !== y && !!(await db.get('SELECT 1 AS x FROM friends WHERE a = ? AND b = ?', ...pair(x, y)));
    },
    async befriend(x, y) {
      await db.transaction(async (tx) => {
        await tx.run('INSERT INTO friends (a, b, since) VALUES (?, ?, ?) ON CONFLICT DO NOTHING', ...pair(x, y), now());
        await tx.run('DELETE FROM invitations WHERE (from_id = ? AND to_id = ?) OR (from_id = ? AND to_id = ?)', x, y, y, x);
      });
    },
    friendsOf(id) {
      return db.all(`SELECT acc.id, acc.name, acc.avatar FROM friends f JOIN accounts acc ON acc.id = CASE WHEN f.a = ? THEN f.b ELSE f.a END
                WHERE f.a = ? OR f.b = ? ORDER BY acc.name, acc.id LIMIT ${LIST_LIMIT}`, id, id, id);
    },
    /** Sends a friend request; one already received the other way makes them friends. */
    async invite(from, to) {
      if (from === to || (await social.areFriends(from, to))) return 'nothing to do';
      if (await db.get('SELECT 1 AS x FROM invitations WHERE from_id = ? AND to_id = ?', to, from)) {
        await social.befriend(from, to);
        return 'friends';
      }
      const pending = (await db.get('SELECT COUNT(*) AS n FROM invitations WHERE from_id = ?', from)).n;
      if (pending >= 200) return 'too many pending invitations';
      await db.run('INSERT INTO invitations (from_id, to_id, created_at) VALUES (?, ?, ?) ON CONFLICT DO NOTHING', from, to, now());
      return 'invited';
    },
  };

  const none = (extra) => ({ Status: 'no', Name: '', Id: 0, Avatar: 0, IdValue: 0, ...extra });
  const self = (session) => session.account.id;

  const handledBefore = async (accountId, event, id) =>
    !!(await db.get('SELECT 1 AS x FROM handled_requests WHERE account_id = ? AND event = ? AND request_id = ?', accountId, event, id));

  function transfer(fromId, toId, amount, keep, id) {
    return db.transaction(async (tx) => {
      await tx.lockAccounts([fromId, toId]);
      // Chips at stake at a table of another process count too (read under the account's lock).
      const atStake = Math.max(keep, (await seats?.atStake(fromId, tx)) ?? 0);
      if (!(await store.debit(fromId, amount, atStake, tx))) return false;
      // Noted with the booking itself: a refused or failed transfer leaves its identifier free.
      if (id !== null) await tx.run('INSERT INTO handled_requests (account_id, event, request_id, created_at) VALUES (?, ?, ?, ?)', fromId, 'TransferChips', id, now());
      await store.credit(toId, amount, tx);
      await tx.run('INSERT INTO transfers (from_id, to_id, amount, created_at) VALUES (?, ?, ?, ?)', fromId, toId, amount, now());
      return true;
    });
  }

  const handlers = {
    async AddFriend(session, rec) {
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
      const result = await social.invite(self(session), o.id);
      log.info(`friend request ${self(session)} → ${o.id}: ${result}`);
    },

    async FriendsPanel(session) {
      const rows = await social.friendsOf(self(session));
      if (!rows.length) return session.emit('FriendsPanel', none());
      for (const f of rows) session.emit('FriendsPanel', { Status: 'yes', Name: f.name, Id: f.id, Avatar: f.avatar, IdValue: f.id });
    },

    async InvitationPanel(session) {
      const me = self(session);
      const rows = await db.all(`SELECT i.id, i.from_id, acc.name, acc.avatar FROM invitations i JOIN accounts acc ON acc.id = i.from_id
                      WHERE i.to_id = ? ORDER BY i.id LIMIT ${LIST_LIMIT}`, me);
      if (!rows.length) return session.emit('InvitationPanel', { ...none(), ToValue: 0, FromValue: 0 });
      for (const r of rows) {
        session.emit('InvitationPanel', { Status: 'yes', Name: r.name, Id: r.from_id, ToValue: me, FromValue: r.from_id, IdValue: r.id, Avatar: r.avatar });
      }
    },

    async AcceptInvitation(session, rec) {
      const id = wholeNumber(rec, 'Id', { min: 1 });
      const from = wholeNumber(rec, 'From', { min: 1 });
      const inv = await db.get('SELECT * FROM invitations WHERE id = ?', id);
      if (!inv || inv.to_id !== self(session) || inv.from_id !== from) throw new RequestError(`no invitation ${id} from ${from} to this player`);
      await social.befriend(inv.from_id, inv.to_id);
      log.info(`friends ${inv.from_id} and ${inv.to_id}`);
    },

    async MessagesPanel(session) {
      const me = self(session);
      const rows = await db.all(`SELECT acc.id, acc.name, acc.avatar, MAX(m.id) AS last FROM messages m
                      JOIN accounts acc ON acc.id = CASE WHEN m.from_id = ? THEN m.to_id ELSE m.from_id END
                      WHERE m.from_id = ? OR m.to_id = ? GROUP BY acc.id, acc.name, acc.avatar ORDER BY last DESC LIMIT ${LIST_LIMIT}`, me, me, me);
      if (!rows.length) return session.emit('MessagesPanel', none());
      for (const r of rows) session.emit('MessagesPanel', { Status: 'yes', Name: r.name, Id: r.id, IdValue: r.id, Avatar: r.avatar });
    },

    async GetMessage(session, rec) {
      const other = wholeNumber(rec, 'IdValue2', { min: 1 });
      await sendConversation(session, other);
    },

    async WriteMessage(session, rec) {
      const me = self(session);
      const other = wholeNumber(rec, 'IdValue2', { min: 1 });
      const raw = text(rec, 'Message', { max: Number.MAX_SAFE_INTEGER, fallback: '' });
      if (raw.length > MAX_MESSAGE_CHARS) {
        throw new RefusedError('message-length', `A message holds at most ${MAX_MESSAGE_CHARS} characters.`, `Message longer than ${MAX_MESSAGE_CHARS}`);
      }
      const body = raw.trim();
      if (!(await social.areFriends(me, other))) throw new RequestError(`${other} is not a friend`);
      if (body && !(await allowLine(me))) throw new RefusedError('message-rate', 'You are sending messages too fast. Please wait a moment.', 'more lines than the message rate allows');
      if (body && !/[\u0000-\u0008\u000b-\u001f\u007f]/.test(body)) {
        await db.run('INSERT INTO messages (from_id, to_id, body, created_at) VALUES (?, ?, ?, ?)', me, other, body, now());
      }
      // The client empties its chat and fills it again from the lines that follow.
      await sendConversation(session, other);
    },

    async GetTransfer(session) {
      const me = self(session);
      const rows = await db.all(`SELECT t.id, t.amount, t.from_id, t.to_id, fa.name AS from_name, fa.avatar AS from_avatar, ta.name AS to_name, ta.avatar AS to_avatar
                      FROM transfers t JOIN accounts fa ON fa.id = t.from_id JOIN accounts ta ON ta.id = t.to_id
                      WHERE t.from_id = ? OR t.to_id = ? ORDER BY t.id DESC LIMIT ${LIST_LIMIT}`, me, me);
      if (!rows.length) return session.emit('GetTransfer', { Status: 'no', Amount: '', Name: '', Name2: '', Id: 0, Avatar: 0, AvatarStr2: 0 });
      for (const r of rows) {
        session.emit('GetTransfer', { Status: 'yes', Amount: String(r.amount), Name: r.from_name, Name2: r.to_name, Id: r.id, Avatar: r.from_avatar, AvatarStr2: r.to_avatar });
      }
    },

    async TransferChips(session, rec) {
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
      if (id !== null && (await handledBefore(me, 'TransferChips', id))) {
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
      if (!(await social.areFriends(me, to))) throw new RefusedError('transfer-not-friend', 'You can only send chips to a friend.', `${to} is not a friend`);
      const balance = (await store.byId(me))?.chips ?? 0;
      const stake = await lobby.inPlay(me);
      if (balance < amount) throw new RefusedError('transfer-balance', 'You do not have enough chips for this transfer.', `balance does not allow ${amount}`);
      if (!(await transfer(me, to, amount, stake, id))) {
        throw new RefusedError('transfer-at-stake', 'Some of your chips are at stake at a table. Please wait for the hand to end.', `${stake} chips at stake leave less than ${amount}`);
      }
      log.info(`transfer ${amount} from ${me} to ${to}`);
      if (id === null) session.emit('TransferChips');
      else session.emit('TransferChips', { RequestId: id });
      const from = (await store.byId(me))?.name ?? '';
      // Every socket of the receiver, on whichever process holds it.
      toAccount(to, 'TransferReceived', { From: from, Amount: amount });
    },
  };

  async function allowLine(accountId) {
    // Every socket of the account counts, on whichever process of a cluster it is.
    if (shared) return shared.take(`message:${accountId}`, messageRate);
    let lim = writers.get(accountId);
    if (!lim) {
      if (writers.size >= 10_000) writers.clear();
      lim = createRateLimiter({ ...messageRate, now });
      writers.set(accountId, lim);
    }
    return lim.take();
  }

  async function sendConversation(session, other) {
    const me = self(session);
    const between = '(from_id = ? AND to_id = ?) OR (from_id = ? AND to_id = ?)';
    if (!(await social.areFriends(me, other)) && !(await db.get(`SELECT 1 AS x FROM messages WHERE ${between} LIMIT 1`, me, other, other, me))) {
      throw new RequestError(`no conversation with ${other}`);
    }
    // The newest lines, shown oldest first.
    const rows = (await db.all(`SELECT id, from_id, body FROM messages WHERE ${between} ORDER BY id DESC LIMIT ${LIST_LIMIT}`, me, other, other, me)).reverse();
    for (const m of rows) session.emit('GetMessage', { Side: m.from_id === me ? 'right' : 'left', Message: m.body });
  }

  return { social, handlers };
}

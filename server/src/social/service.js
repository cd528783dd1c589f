// Friends, invitations, messages and chip transfers.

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

export function createSocial({ db, store, lobby, seats, now, log, toAccount, shared = null, messageRate = MESSAGE_RATE, transferRate = TRANSFER_RATE }) {
  // By account; counted in Redis when the processes of a cluster share them.
  const lines = createBuckets({ now, ...messageRate });
  const transfers = createBuckets({ now, ...transferRate });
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
      // Newest conversations first, each side of the pair read through its index in order.
      const rows = await db.all(`SELECT b AS other, last_id FROM conversations WHERE a = ? UNION ALL
                      SELECT a AS other, last_id FROM conversations WHERE b = ? ORDER BY last_id DESC LIMIT ${LIST_LIMIT}`, me, me);
      let sent = 0;
      for (const r of rows) {
        const acc = await store.byId(r.other);
        if (!acc) continue;
        session.emit('MessagesPanel', { Status: 'yes', Name: acc.name, Id: acc.id, IdValue: acc.id, Avatar: acc.avatar });
        sent++;
      }
      if (!sent) session.emit('MessagesPanel', none());
    },

    async GetMessage(session, rec) {
      const other = wholeNumber(rec, 'IdValue2', { min: 1 });
      await sendConversation(session, other);
    },

    async WriteMessage(session, rec) {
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
      if (!(await social.areFriends(me, other))) throw new RequestError(`${other} is not a friend`);
      if (body && !(await allowLine(me))) throw new RefusedError('message-rate', 'You are sending messages too fast. Please wait a moment.', 'more lines than the message rate allows');
      if (body) {
        await db.transaction(async (tx) => {
          const id = await tx.insert('INSERT INTO messages (from_id, to_id, body, created_at) VALUES (?, ?, ?, ?)', me, other, body, now());
          await tx.run(`INSERT INTO conversations (a, b, last_id) VALUES (?, ?, ?)
             ON CONFLICT (a, b) DO UPDATE SET last_id = excluded.last_id`, ...pair(me, other), Number(id));
        });
      }
      // The client empties its chat and fills it again from the lines that follow.
      await sendConversation(session, other);
    },

    async GetTransfer(session) {
      const me = self(session);
      // The newest rows of each side through its index in order, merged: however long the
      // history grows, no more than a page is read.
      const rows = await db.all(`SELECT id, amount, from_id, to_id FROM transfers WHERE from_id = ? UNION ALL
                      SELECT id, amount, from_id, to_id FROM transfers WHERE to_id = ? ORDER BY id DESC LIMIT ${LIST_LIMIT}`, me, me);
      const people = new Map();
      for (const r of rows) {
        for (const id of [r.from_id, r.to_id]) if (!people.has(id)) people.set(id, (await store.byId(id)) ?? { name: '', avatar: 0 });
      }
      const person = (id) => people.get(id);
      if (!rows.length) return session.emit('GetTransfer', { Status: 'no', Amount: '', Name: '', Name2: '', Id: 0, Avatar: 0, AvatarStr2: 0 });
      for (const r of rows) {
        const from = person(r.from_id);
        const to = person(r.to_id);
        session.emit('GetTransfer', { Status: 'yes', Amount: String(r.amount), Name: from.name, Name2: to.name, Id: r.id, Avatar: from.avatar, AvatarStr2: to.avatar });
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
      if (!(await allowTransfer(me))) throw new RefusedError('transfer-rate', 'You are sending chips too often. Please wait a moment.', 'more transfers than the transfer rate allows');
      if (to === me) throw new RefusedError('transfer-self', 'You cannot send chips to yourself.', 'a transfer to oneself');
      if (!(await social.areFriends(me, to))) throw new RefusedError('transfer-not-friend', 'You can only send chips to a friend.', `${to} is not a friend`);
      const balance = (await store.byId(me))?.chips ?? 0;
      const stake = await lobby.inPlay(me);
      if (balance < amount) throw new RefusedError('transfer-balance', 'You do not have enough chips for this transfer.', `balance does not allow ${amount}`);
      if (!(await transfer(me, to, amount, stake, id))) {
        throw new RefusedError('transfer-at-stake', 'Some of your chips are at stake at a table. Please wait for the hand to end.', `${stake} chips at stake leave less than ${amount}`);
      }
      log.info(`transfer ${amount} from ${me} to ${to}`);
      // Always a record, empty without an identifier: the client reads its answer's record.
      session.emit('TransferChips', id === null ? {} : { RequestId: id });
      const from = (await store.byId(me))?.name ?? '';
      // Every socket of the receiver, on whichever process holds it.
      toAccount(to, 'TransferReceived', { From: from, Amount: amount });
    },
  };

  // Every socket of the account counts, on whichever process of a cluster it is.
  const allowLine = async (accountId) => (shared ? shared.take(`message:${accountId}`, messageRate) : lines.take(accountId));
  // Counted for the whole cluster too; while Redis is away a transfer is counted by this
  // process alone rather than refused (an account spread over n processes may then send n
  // times the rate).
  const allowTransfer = async (accountId) => (shared ? shared.takeOr(`transfer:${accountId}`, transferRate, () => transfers.take(accountId)) : transfers.take(accountId));

  async function sendConversation(session, other) {
    const me = self(session);
    const between = '(from_id = ? AND to_id = ?) OR (from_id = ? AND to_id = ?)';
    if (!(await social.areFriends(me, other)) && !(await db.get(`SELECT 1 AS x FROM messages WHERE ${between} LIMIT 1`, me, other, other, me))) {
      throw new RequestError(`no conversation with ${other}`);
    }
    // The newest lines of both directions through the index in order, sent oldest first.
    const rows = (await db.all(`SELECT id, from_id, body FROM messages WHERE from_id = ? AND to_id = ? UNION ALL
                    SELECT id, from_id, body FROM messages WHERE from_id = ? AND to_id = ? ORDER BY id DESC LIMIT ${LIST_LIMIT}`, me, other, other, me)).reverse();
    for (const m of rows) session.emit('GetMessage', { Side: m.from_id === me ? 'right' : 'left', Message: m.body });
  }

  return { social, handlers };
}

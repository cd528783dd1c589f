// The shop (play goods, credited without payment) and the player's looks and name.

import { text, wholeNumber, jsonInteger, displayName, RequestError, RefusedError } from '../util/validate.js';

export const DEFAULT_CATALOGUE = {
  avatars: 64,
  frames: 64,
  maxChipPack: 1_000_000_000_000,
  purchasesPerMinute: 20,
  chipsPerDay: 10_000_000_000_000, // chips one account may buy per UTC day
};

const utcDay = (ms) => new Date(ms).toISOString().slice(0, 10);

// Every request is answered: a purchase or a change that went through with its own event
// and what it made of it, a refusal with "Refused" (the player is told why), so the client
// reports a success only when there was one.
const RATE_REFUSAL = ['purchase-rate', 'You are buying too fast. Please wait a minute and try again.'];

export function createShop({ db, store, now, log, catalogue = DEFAULT_CATALOGUE, shared = null }) {
  const recent = new Map(); // account id → purchase times in the last minute

  async function allowPurchase(accountId) {
    if (shared) return shared.inWindow(`purchase:${accountId}`, 60_000, catalogue.purchasesPerMinute);
    const t = now();
    const list = (recent.get(accountId) ?? []).filter((x) => t - x < 60_000);
    if (list.length >= catalogue.purchasesPerMinute) {
      recent.set(accountId, list);
      return false;
    }
    list.push(t);
    recent.set(accountId, list);
    return true;
  }

  function number(rec, key, kind, asText) {
    const max = (kind === 'avatar' ? catalogue.avatars : catalogue.frames) - 1;
    return asText ? wholeNumber(rec, key, { max }) : jsonInteger(rec, key, { max });
  }

  return {
    async PurchaseChips(session, rec) {
      const amount = jsonInteger(rec, 'Amount', { min: 1, max: catalogue.maxChipPack });
      if (catalogue.chipPacks && !catalogue.chipPacks.includes(amount)) {
        throw new RefusedError('purchase-amount', 'This chip pack is not for sale.', `no chip pack of ${amount}`);
      }
      const id = session.account.id;
      if (!(await allowPurchase(id))) throw new RefusedError(...RATE_REFUSAL, 'too many purchases in a minute');
      const day = utcDay(now());
      await db.transaction(async (tx) => {
        // One account's purchases are booked one after another, each against what the day holds.
        await tx.lockAccounts([id]);
        const bought = (await tx.get('SELECT chips FROM purchases WHERE account_id = ? AND day = ?', id, day))?.chips ?? 0;
        if (bought + amount > catalogue.chipsPerDay) {
          throw new RefusedError('purchase-daily-limit', 'You have bought as many chips as a day allows. Please come back tomorrow.', `${bought} chips bought today, ${amount} more pass the daily ${catalogue.chipsPerDay}`);
        }
        await tx.run('DELETE FROM purchases WHERE account_id = ? AND day < ?', id, day);
        await tx.run(`INSERT INTO purchases (account_id, day, chips) VALUES (?, ?, ?)
           ON CONFLICT (account_id, day) DO UPDATE SET chips = purchases.chips + excluded.chips`, id, day, amount);
        await store.credit(id, amount, tx);
      });
      log.info(`purchase ${amount} chips for ${id}`);
      session.emit('PurchaseChips', { Amount: amount });
    },
    async PurchaseAvatar(session, rec) {
      const n = number(rec, 'Avatar', 'avatar', false);
      // Number 0 is everyone's already.
      if (n !== 0) {
        if (!(await allowPurchase(session.account.id))) throw new RefusedError(...RATE_REFUSAL, 'too many purchases in a minute');
        await store.addOwned(session.account.id, 'avatar', n);
      }
      session.emit('PurchaseAvatar', { Avatar: n });
    },
    async PurchaseFrame(session, rec) {
      const n = number(rec, 'Frame', 'frame', false);
      if (n !== 0) {
        if (!(await allowPurchase(session.account.id))) throw new RefusedError(...RATE_REFUSAL, 'too many purchases in a minute');
        await store.addOwned(session.account.id, 'frame', n);
      }
      session.emit('PurchaseFrame', { Frame: n });
    },
    async UpdateAvatar(session, rec) {
      const n = number(rec, 'Avatar', 'avatar', true);
      const id = session.account.id;
      if (await store.owns(id, 'avatar', n)) await store.update(id, { avatar: n });
      else log.warn(`refuse ${session.sid} UpdateAvatar: avatar ${n} not owned`);
      // The client shows what the server holds, so a refused choice is undone there too.
      session.emit('verifyAvatar', { Avatar: (await store.byId(id)).avatar });
    },
    async UpdateFrame(session, rec) {
      const n = number(rec, 'Frame', 'frame', true);
      const id = session.account.id;
      const owned = await store.owns(id, 'frame', n);
      if (owned) await store.update(id, { frame: n });
      // Like "verifyAvatar": the frame the server holds, so a refused choice is undone there.
      session.emit('UpdateFrame', { Frame: (await store.byId(id)).frame });
      if (!owned) throw new RefusedError('frame-not-owned', 'You do not own this frame yet.', `frame ${n} not owned`);
    },
    async Update_Name(session, rec) {
      let name;
      try {
        name = displayName(text(rec, 'Name', { max: 500 }));
      } catch (e) {
        if (!(e instanceof RequestError)) throw e;
        throw new RefusedError('name-invalid', 'A name has 1 to 120 visible characters, without control or direction characters.', e.message);
      }
      await store.update(session.account.id, { name });
      session.emit('Update_Name', { Name: name });
    },
  };
}

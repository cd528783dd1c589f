// The shop (play goods, credited without payment) and the player's looks and name.

import { text, wholeNumber, jsonInteger, displayName, RequestError } from '../util/validate.js';

export const DEFAULT_CATALOGUE = { avatars: 64, frames: 64, maxChipPack: 1_000_000_000_000, purchasesPerMinute: 20 };

export function createShop({ store, now, log, catalogue = DEFAULT_CATALOGUE }) {
  const recent = new Map(); // account id → purchase times in the last minute

  function allowPurchase(accountId) {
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
    PurchaseChips(session, rec) {
      const amount = jsonInteger(rec, 'Amount', { min: 1, max: catalogue.maxChipPack });
      if (catalogue.chipPacks && !catalogue.chipPacks.includes(amount)) throw new RequestError(`no chip pack of ${amount}`);
      if (!allowPurchase(session.account.id)) throw new RequestError('too many purchases in a minute');
      store.credit(session.account.id, amount);
      log.info(`purchase ${amount} chips for ${session.account.id}`);
    },
    PurchaseAvatar(session, rec) {
      const n = number(rec, 'Avatar', 'avatar', false);
      if (n === 0) return;
      if (!allowPurchase(session.account.id)) throw new RequestError('too many purchases in a minute');
      store.addOwned(session.account.id, 'avatar', n);
    },
    PurchaseFrame(session, rec) {
      const n = number(rec, 'Frame', 'frame', false);
      if (n === 0) return;
      if (!allowPurchase(session.account.id)) throw new RequestError('too many purchases in a minute');
      store.addOwned(session.account.id, 'frame', n);
    },
    UpdateAvatar(session, rec) {
      const n = number(rec, 'Avatar', 'avatar', true);
      const id = session.account.id;
      if (store.owns(id, 'avatar', n)) store.update(id, { avatar: n });
      else log.warn(`refuse ${session.sid} UpdateAvatar: avatar ${n} not owned`);
      // The client shows what the server holds, so a refused choice is undone there too.
      session.emit('verifyAvatar', { Avatar: store.byId(id).avatar });
    },
    UpdateFrame(session, rec) {
      const n = number(rec, 'Frame', 'frame', true);
      const id = session.account.id;
      if (!store.owns(id, 'frame', n)) throw new RequestError(`frame ${n} not owned`);
      store.update(id, { frame: n });
    },
    Update_Name(session, rec) {
      const name = displayName(text(rec, 'Name', { max: 500 }));
      store.update(session.account.id, { name });
    },
  };
}

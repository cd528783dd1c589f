// Accounts, sessions and possessions in the database. Chips only move through these
// functions, each one statement or one transaction.

import { createHash, randomBytes } from 'node:crypto';
import { statements } from '../db/index.js';
import { CeilingError } from '../util/validate.js';

export const STARTING_CHIPS = 50_000_000;
// No balance, stack, pot or amount goes past the chip ceiling. Five stacks at the ceiling
// make the largest pot, which must still be an exact integer in a double.
export const DEFAULT_CHIP_CEILING = 1_000_000_000_000_000;
export const MAX_CHIP_CEILING = Math.floor(Number.MAX_SAFE_INTEGER / 5);

export const SESSION_DAYS = 30;
const TOKEN_PREFIX = 'ft1.';

const hashToken = (t) => createHash('sha256').update(t).digest('hex');

export function looksLikeToken(text) {
  return typeof text === 'string' && text.startsWith(TOKEN_PREFIX) && text.length === TOKEN_PREFIX.length + 43;
}

export function createAccountStore(db, { now = Date.now, chipCeiling = DEFAULT_CHIP_CEILING } = {}) {
  if (!(Number.isSafeInteger(chipCeiling) && chipCeiling >= STARTING_CHIPS && chipCeiling <= MAX_CHIP_CEILING)) {
    throw new RangeError(`the chip ceiling must be a whole number from ${STARTING_CHIPS} to ${MAX_CHIP_CEILING}`);
  }
  const q = statements(db);

  function newReferralCode() {
    for (;;) {
      const code = randomBytes(5).toString('base64url').toUpperCase().replace(/[^A-Z0-9]/g, 'X').slice(0, 7);
      if (!q('SELECT 1 FROM accounts WHERE referral_code = ?').get(code)) return code;
    }
  }

  const store = {
    chipCeiling,
    byEmail: (email) => q('SELECT * FROM accounts WHERE email = ?').get(String(email)),
    byId: (id) => (Number.isSafeInteger(id) ? q('SELECT * FROM accounts WHERE id = ?').get(id) : undefined),
    byReferral: (code) => q('SELECT * FROM accounts WHERE referral_code = ?').get(String(code).toUpperCase()),

    create({ email, name, passwordHash, guest = false, loginKind = 'email' }) {
      const info = q(
        `INSERT INTO accounts (email, name, password_hash, chips, guest, login_kind, referral_code, created_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
      ).run(email, name, passwordHash, STARTING_CHIPS, guest ? 1 : 0, loginKind, newReferralCode(), now());
      return store.byId(Number(info.lastInsertRowid));
    },

    issueToken(accountId) {
      const token = TOKEN_PREFIX + randomBytes(32).toString('base64url');
      const t = now();
      db.transaction(() => {
        q('INSERT INTO sessions (token_hash, account_id, created_at, expires_at) VALUES (?, ?, ?, ?)').run(hashToken(token), accountId, t, t + SESSION_DAYS * 86400_000);
        // Keep the ten newest sessions of an account.
        q(`DELETE FROM sessions WHERE account_id = ? AND token_hash NOT IN
             (SELECT token_hash FROM sessions WHERE account_id = ? ORDER BY created_at DESC LIMIT 10)`).run(accountId, accountId);
        q('DELETE FROM sessions WHERE expires_at < ?').run(t);
      })();
      return token;
    },

    /** The account id a live token belongs to, or null. */
    tokenAccount(token) {
      if (!looksLikeToken(token)) return null;
      const row = q('SELECT account_id, expires_at FROM sessions WHERE token_hash = ?').get(hashToken(token));
      return row && row.expires_at > now() ? row.account_id : null;
    },

    owned(accountId, kind) {
      return q('SELECT number FROM owned_items WHERE account_id = ? AND kind = ? ORDER BY number').all(accountId, kind).map((r) => r.number);
    },
    owns(accountId, kind, number) {
      return number === 0 || !!q('SELECT 1 FROM owned_items WHERE account_id = ? AND kind = ? AND number = ?').get(accountId, kind, number);
    },
    addOwned(accountId, kind, number) {
      return q('INSERT OR IGNORE INTO owned_items (account_id, kind, number) VALUES (?, ?, ?)').run(accountId, kind, number).changes === 1;
    },

    /** Adds chips; throws CeilingError (and changes nothing) when that passes the ceiling. */
    credit(accountId, amount) {
      if (!Number.isSafeInteger(amount) || amount < 0) throw new RangeError('credit amount');
      if (amount > chipCeiling) throw new CeilingError(`${amount} is above the chip ceiling`);
      const r = q('UPDATE accounts SET chips = chips + ? WHERE id = ? AND chips <= ? - ?').run(amount, accountId, chipCeiling, amount);
      if (r.changes === 1) return true;
      if (store.byId(accountId)) throw new CeilingError(`the balance of ${accountId} would pass the chip ceiling`);
      return false;
    },
    /** Chips that may still be credited to an account. */
    room(accountId) {
      const acc = store.byId(accountId);
      return acc ? Math.max(0, chipCeiling - acc.chips) : 0;
    },
    /** Takes amount unless that would leave less than `keep` chips; true when taken. */
    debit(accountId, amount, keep = 0) {
      if (!Number.isSafeInteger(amount) || amount <= 0) throw new RangeError('debit amount');
      return q('UPDATE accounts SET chips = chips - ? WHERE id = ? AND chips - ? >= ?').run(amount, accountId, amount, keep).changes === 1;
    },

    /**
     * Books the end of a hand for one human player. A loss larger than the balance is never
     * clamped: nothing is booked and false is returned (the stack at the table was not the
     * balance). A win that would pass the chip ceiling is capped there.
     */
    settleHand(accountId, { delta, won, potWon }) {
      return q(`UPDATE accounts SET chips = MIN(?, chips + ?), hands_played = hands_played + 1, xp_credits = MIN(xp_credits + 1, 1000),
           hands_won = hands_won + ?, biggest_pot = MIN(?, MAX(biggest_pot, ?)), total_won = MIN(?, total_won + ?) WHERE id = ? AND chips + ? >= 0`)
        .run(chipCeiling, delta, won ? 1 : 0, chipCeiling, potWon, chipCeiling, Math.max(0, potWon), accountId, delta).changes === 1;
    },

    update(accountId, fields) {
      const allowed = ['name', 'avatar', 'frame', 'vip', 'level', 'xp', 'xp_credits'];
      const keys = Object.keys(fields).filter((k) => allowed.includes(k));
      if (!keys.length) return;
      q(`UPDATE accounts SET ${keys.map((k) => `${k} = ?`).join(', ')} WHERE id = ?`).run(...keys.map((k) => fields[k]), accountId);
    },
  };
  return store;
}

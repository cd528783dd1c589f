// Accounts, sessions and possessions in the store. Chips only move through these functions,
// each one statement or one transaction. Every function is asynchronous and takes, as its
// last argument, the transaction to run in (the store itself when left out).

import { createHash, randomBytes } from 'node:crypto';
import { foldEmail } from './email.js';
import { isUniqueViolation } from '../db/index.js';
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

  async function newReferralCode(q) {
    for (;;) {
      const code = randomBytes(5).toString('base64url').toUpperCase().replace(/[^A-Z0-9]/g, 'X').slice(0, 7);
      if (!(await q.get('SELECT 1 AS x FROM accounts WHERE referral_code = ?', code))) return code;
    }
  }

  const store = {
    db,
    chipCeiling,
    byEmail: (email, q = db) => q.get('SELECT * FROM accounts WHERE email_key = ?', foldEmail(email)),
    byId: async (id, q = db) => (Number.isSafeInteger(id) ? q.get('SELECT * FROM accounts WHERE id = ?', id) : undefined),
    byReferral: (code, q = db) => q.get('SELECT * FROM accounts WHERE referral_code = ?', String(code).toUpperCase()),

    /** Creates an account; undefined when the e-mail is taken meanwhile. */
    async create({ email, name, passwordHash, guest = false, loginKind = 'email' }, q = db) {
      let id;
      try {
        id = await q.insert(
          `INSERT INTO accounts (email, email_key, name, password_hash, chips, guest, login_kind, referral_code, created_at)
           VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)`,
          email, foldEmail(email), name, passwordHash, STARTING_CHIPS, guest ? 1 : 0, loginKind, await newReferralCode(q), now(),
        );
      } catch (e) {
        if (isUniqueViolation(e) && (await store.byEmail(email, q))) return undefined;
        throw e;
      }
      return store.byId(id, q);
    },

    async issueToken(accountId) {
      const token = TOKEN_PREFIX + randomBytes(32).toString('base64url');
      const t = now();
      await db.transaction(async (tx) => {
        await tx.run('INSERT INTO sessions (token_hash, account_id, created_at, expires_at) VALUES (?, ?, ?, ?)', hashToken(token), accountId, t, t + SESSION_DAYS * 86400_000);
        // Keep the ten newest sessions of an account.
        await tx.run(`DELETE FROM sessions WHERE account_id = ? AND token_hash NOT IN
             (SELECT token_hash FROM sessions WHERE account_id = ? ORDER BY created_at DESC LIMIT 10)`, accountId, accountId);
        await tx.run('DELETE FROM sessions WHERE expires_at < ?', t);
      });
      return token;
    },

    /** The account id a live token belongs to, or null. */
    async tokenAccount(token) {
      if (!looksLikeToken(token)) return null;
      const row = await db.get('SELECT account_id, expires_at FROM sessions WHERE token_hash = ?', hashToken(token));
      return row && row.expires_at > now() ? row.account_id : null;
    },

    async owned(accountId, kind) {
      return (await db.all('SELECT number FROM owned_items WHERE account_id = ? AND kind = ? ORDER BY number', accountId, kind)).map((r) => r.number);
    },
    async owns(accountId, kind, number) {
      return number === 0 || !!(await db.get('SELECT 1 AS x FROM owned_items WHERE account_id = ? AND kind = ? AND number = ?', accountId, kind, number));
    },
    async addOwned(accountId, kind, number) {
      return (await db.run('INSERT INTO owned_items (account_id, kind, number) VALUES (?, ?, ?) ON CONFLICT DO NOTHING', accountId, kind, number)).changes === 1;
    },

    /** Adds chips; throws CeilingError (and changes nothing) when that passes the ceiling. */
    async credit(accountId, amount, q = db) {
      if (!Number.isSafeInteger(amount) || amount < 0) throw new RangeError('credit amount');
      if (amount > chipCeiling) throw new CeilingError(`${amount} is above the chip ceiling`);
      const r = await q.run('UPDATE accounts SET chips = chips + ? WHERE id = ? AND chips <= ?', amount, accountId, chipCeiling - amount);
      if (r.changes === 1) return true;
      if (await store.byId(accountId, q)) throw new CeilingError(`the balance of ${accountId} would pass the chip ceiling`);
      return false;
    },
    /** Chips that may still be credited to an account. */
    async room(accountId) {
      const acc = await store.byId(accountId);
      return acc ? Math.max(0, chipCeiling - acc.chips) : 0;
    },
    /** Takes amount unless that would leave less than `keep` chips; true when taken. */
    async debit(accountId, amount, keep = 0, q = db) {
      if (!Number.isSafeInteger(amount) || amount <= 0) throw new RangeError('debit amount');
      return (await q.run('UPDATE accounts SET chips = chips - ? WHERE id = ? AND chips >= ?', amount, accountId, amount + keep)).changes === 1;
    },

    /**
     * Books the end of a hand for one human player. A loss larger than the balance is never
     * clamped: nothing is booked and false is returned (the stack at the table was not the
     * balance). A win that would pass the chip ceiling is capped there.
     */
    async settleHand(accountId, { delta, won, potWon }, q = db) {
      const ceil = chipCeiling;
      const pot = Math.min(potWon, ceil);
      const gain = Math.max(0, potWon);
      const r = await q.run(
        `UPDATE accounts SET chips = CASE WHEN chips + ? > ? THEN ? ELSE chips + ? END, hands_played = hands_played + 1,
           xp_credits = CASE WHEN xp_credits >= 1000 THEN 1000 ELSE xp_credits + 1 END, hands_won = hands_won + ?,
           biggest_pot = CASE WHEN biggest_pot > ? THEN ? WHEN biggest_pot >= ? THEN biggest_pot ELSE ? END,
           total_won = CASE WHEN total_won + ? > ? THEN ? ELSE total_won + ? END
         WHERE id = ? AND chips >= ?`,
        delta, ceil, ceil, delta, won ? 1 : 0, ceil, ceil, pot, pot, gain, ceil, ceil, gain, accountId, -delta,
      );
      return r.changes === 1;
    },

    async update(accountId, fields, q = db) {
      const allowed = ['name', 'avatar', 'frame', 'vip', 'level', 'xp', 'xp_credits'];
      const keys = Object.keys(fields).filter((k) => allowed.includes(k));
      if (!keys.length) return;
      await q.run(`UPDATE accounts SET ${keys.map((k) => `${k} = ?`).join(', ')} WHERE id = ?`, ...keys.map((k) => fields[k]), accountId);
    },
  };
  return store;
}

// Experience, levels and VIP; level and friend rewards; the daily ladder; the daily spin;
// leaderboards; redeem codes. Amounts the client reports are checked against the server's
// own tables and limits, never credited as sent.

import { text, wholeNumber, jsonInteger, RequestError, CeilingError } from '../util/validate.js';
import * as L from './ladders.js';

// The longest referral code a redeem reads; the client's field holds no more.
export const MAX_REDEEM_CHARS = 32;

const utcDay = (ms) => new Date(ms).toISOString().slice(0, 10);
const nextDay = (day) => utcDay(Date.parse(`${day}T00:00:00Z`) + 86400_000);

// The daily ladder's day turns at 10:10:12 UTC, the time the client counts down to: a claim
// is stored under its UTC date, and the next one opens at 10:10:12 UTC of the following date.
export const DAILY_TURN_MS = (10 * 3600 + 10 * 60 + 12) * 1000;
const rewardDay = (ms) => utcDay(ms - DAILY_TURN_MS);

// What the spin and the ad reward answer when they pay nothing, as the player reads it.
const SPIN_REFUSALS = {
  early: 'Your next spin is not ready yet.',
  ads: `No more ad rewards today: ${L.ADS_PER_DAY} a day.`,
  prize: 'That is not a prize of the spin.',
  kind: 'Unknown reward.',
};

// A referral pays its referrer once the new account has played this many hands, and one
// referrer is paid at most this many referrals a UTC day (the rest wait for the next days).
export const DEFAULT_REFERRALS = { hands: 10, perDay: 5 };

/** Which device a redeeming account stands for: a guest's e-mail is its device's identifier. */
function deviceOf(account) {
  return account.guest ? `guest:${String(account.email).toLowerCase().split('@')[0]}` : `account:${account.id}`;
}

export function createRewards({ db, store, now, log, rng, leaderboardCacheMs = 1000, referrals = DEFAULT_REFERRALS }) {
  // A board is read at most once per period, however many ask for it at once.
  const boards = new Map(); // column → { at, rows }
  async function boardRows(column) {
    const cached = boards.get(column);
    if (cached && now() - cached.at < leaderboardCacheMs) return cached.rows;
    const rows = await db.all(`SELECT id, name, level, avatar, ${column} AS score FROM accounts ORDER BY ${column} DESC, id LIMIT 20`);
    boards.set(column, { at: now(), rows });
    return rows;
  }
  const me = (session) => store.byId(session.account.id);

  function levelRow(accountId, level) {
    return db.get('SELECT * FROM level_rewards WHERE account_id = ? AND level = ?', accountId, level);
  }
  async function openLevelRewards(accountId, upTo) {
    for (const lvl of L.LEVEL_REWARD_LEVELS) if (lvl <= upTo) await db.run('INSERT INTO level_rewards (account_id, level) VALUES (?, ?) ON CONFLICT DO NOTHING', accountId, lvl);
  }

  async function dailyState(accountId, q = db) {
    const row = await q.get('SELECT * FROM daily_rewards WHERE account_id = ?', accountId);
    const today = rewardDay(now());
    if (!row) return { streak: 0, canClaim: true, completed: 1 };
    // A finished week starts a new ladder at once: its first day waits for the next turn.
    const streak = row.streak >= 7 ? 0 : row.streak;
    if (today <= row.last_day) return { streak, canClaim: false, completed: streak + 1 };
    if (today === nextDay(row.last_day)) return { streak, canClaim: true, completed: streak + 1 };
    // A missed day starts the ladder again.
    return { streak: 0, canClaim: true, completed: 1 };
  }

  async function levelRewardRow(accountId, idx, account) {
    const level = L.LEVEL_REWARD_LEVELS[idx];
    const row = await levelRow(accountId, level);
    const status = row?.claimed ? 'completed' : row || account.level >= level ? 'available' : 'locked';
    return { Status2: 'yes', Level: level, Status: status, Id: level };
  }

  function claimDaily(accId) {
    return db.transaction(async (tx) => {
      // Claims of one account are booked one after another: the state read is the one changed.
      await tx.lockAccounts([accId]);
      const st = await dailyState(accId, tx);
      if (!st.canClaim) return null;
      const amount = L.DAILY_AMOUNTS[st.completed - 1];
      await tx.run(`INSERT INTO daily_rewards (account_id, streak, last_day) VALUES (?, ?, ?)
         ON CONFLICT (account_id) DO UPDATE SET streak = excluded.streak, last_day = excluded.last_day`, accId, st.completed, utcDay(now()));
      await store.credit(accId, amount, tx);
      return amount;
    });
  }

  /**
   * Pays the referrer for each of its referrals that has now played enough hands, unless a
   * referral of the same device or network was paid to it before; within the day's count.
   */
  async function settleReferrals(referrerId) {
    const pending = await db.all(`SELECT r.account_id, r.device, r.network, a.hands_played FROM redeems r JOIN accounts a ON a.id = r.account_id
                       WHERE r.referrer_id = ? AND r.referrer_state = 'pending' ORDER BY r.account_id LIMIT 100`, referrerId);
    const dayStart = Date.parse(`${utcDay(now())}T00:00:00Z`);
    for (const p of pending) {
      if (p.hands_played < referrals.hands) continue;
      const done = await db.transaction(async (tx) => {
        const seen = await tx.get(`SELECT 1 AS x FROM redeems WHERE referrer_id = ? AND referrer_state = 'paid' AND (device = ? OR (network <> '' AND network = ?)) LIMIT 1`,
          referrerId, p.device, p.network);
        if (seen) {
          await tx.run(`UPDATE redeems SET referrer_state = 'same-device' WHERE account_id = ?`, p.account_id);
          log.warn(`referral of ${p.account_id} to ${referrerId} not paid: its device or network was paid for before`);
          return true;
        }
        const today = Number((await tx.get('SELECT COUNT(*) AS n FROM friend_rewards WHERE account_id = ? AND created_at >= ?', referrerId, dayStart)).n);
        if (today >= referrals.perDay) return false;
        const count = Number((await tx.get('SELECT COUNT(*) AS n FROM friend_rewards WHERE account_id = ?', referrerId)).n) + 1;
        await tx.run('INSERT INTO friend_rewards (account_id, friend_id, count, created_at) VALUES (?, ?, ?, ?)', referrerId, p.account_id, count, now());
        await tx.run(`UPDATE redeems SET referrer_state = 'paid' WHERE account_id = ?`, p.account_id);
        log.info(`referral of ${p.account_id} pays ${referrerId}`);
        return true;
      });
      if (!done) break;
    }
  }

  const handlers = {
    async GETVIP(session) {
      session.emit('GETVIP', { Vip: (await me(session)).vip });
    },

    async VIP(session, rec) {
      const tier = text(rec, 'Vip', { max: 16 });
      if (!L.VIP_TIERS.includes(tier)) throw new RequestError(`no tier ${tier}`);
      await store.update(session.account.id, { vip: tier });
    },

    async Update_Level_XP(session, rec) {
      const acc = await me(session);
      const to = { level: wholeNumber(rec, 'Level', { max: L.MAX_LEVEL }), xp: wholeNumber(rec, 'Xp', { max: 1_000_000 }) };
      if (to.level === acc.level && to.xp === acc.xp) return;
      // Each hand played earns one experience step; a new state must be reachable with them.
      const k = L.stepsBetween({ level: acc.level, xp: acc.xp }, to, acc.xp_credits);
      if (k < 0) throw new RequestError(`level ${to.level} / ${to.xp} xp does not follow from ${acc.level} / ${acc.xp} with ${acc.xp_credits} hands`);
      await store.update(acc.id, { level: to.level, xp: to.xp, xp_credits: acc.xp_credits - k });
      await openLevelRewards(acc.id, to.level);
    },

    async writeLevelReward(session, rec) {
      const acc = await me(session);
      const level = wholeNumber(rec, 'Message', { max: L.MAX_LEVEL });
      if (!L.LEVEL_REWARD_LEVELS.includes(level)) throw new RequestError(`level ${level} has no reward`);
      // Sent just before the level is reported: the rung may be the next level, if reachable.
      if (level > acc.level && !(level === acc.level + 1 && L.reachesLevel({ level: acc.level, xp: acc.xp }, level, acc.xp_credits))) {
        throw new RequestError(`level ${level} not reached (level ${acc.level}, ${acc.xp_credits} hands to count)`);
      }
      await db.run('INSERT INTO level_rewards (account_id, level) VALUES (?, ?) ON CONFLICT DO NOTHING', acc.id, level);
    },

    async LevelReward(session) {
      const acc = await me(session);
      await openLevelRewards(acc.id, acc.level);
      const rows = [];
      for (let i = 0; i < L.LEVEL_REWARD_LEVELS.length; i++) rows.push(await levelRewardRow(acc.id, i, acc));
      for (const row of rows) session.emit('LevelReward', row);
    },

    async ClaimLevelReward(session, rec) {
      const acc = await me(session);
      const level = wholeNumber(rec, 'Level', { max: L.MAX_LEVEL });
      const idx = L.LEVEL_REWARD_LEVELS.indexOf(level);
      if (idx < 0) throw new RequestError(`level ${level} has no reward`);
      await openLevelRewards(acc.id, acc.level);
      const answer = async (Claimed) => session.emit('LevelReward', { ...(await levelRewardRow(acc.id, idx, acc)), Claimed });
      let claimed;
      try {
        claimed = await db.transaction(async (tx) => {
          const r = await tx.run('UPDATE level_rewards SET claimed = 1 WHERE account_id = ? AND level = ? AND claimed = 0', acc.id, level);
          if (r.changes !== 1) return false;
          await store.credit(acc.id, L.LEVEL_REWARD_CHIPS[idx], tx);
          return true;
        });
      } catch (e) {
        // Over the chip ceiling nothing was paid and the row is still open: say so, then refuse.
        if (e instanceof CeilingError) await answer(false);
        throw e;
      }
      if (!claimed) log.warn(`refuse ${session.sid} ClaimLevelReward: level ${level} not available`);
      else log.info(`level reward ${level} paid to ${acc.id}`);
      await answer(claimed);
    },

    async FriendReward(session) {
      await settleReferrals(session.account.id);
      const rows = await db.all('SELECT * FROM friend_rewards WHERE account_id = ? ORDER BY id LIMIT 100', session.account.id);
      for (const r of rows) session.emit('FriendReward', { Count: r.count, Status: r.claimed ? 'completed' : 'available', Id: r.id });
    },

    async ClaimFriendReward(session, rec) {
      const id = wholeNumber(rec, 'RewardId', { min: 1 });
      const accId = session.account.id;
      const row = await db.get('SELECT * FROM friend_rewards WHERE id = ? AND account_id = ?', id, accId);
      if (!row) throw new RequestError(`no friend reward ${id}`);
      const answer = async (Claimed) => {
        const now = await db.get('SELECT claimed FROM friend_rewards WHERE id = ?', id);
        session.emit('FriendReward', { Count: row.count, Status: now.claimed ? 'completed' : 'available', Id: row.id, Claimed });
      };
      let claimed;
      try {
        claimed = await db.transaction(async (tx) => {
          const r = await tx.run('UPDATE friend_rewards SET claimed = 1 WHERE id = ? AND account_id = ? AND claimed = 0', id, accId);
          if (r.changes !== 1) return false;
          await store.credit(accId, L.FRIEND_REWARD_CHIPS, tx);
          return true;
        });
      } catch (e) {
        if (e instanceof CeilingError) await answer(false);
        throw e;
      }
      if (!claimed) log.warn(`refuse ${session.sid} ClaimFriendReward: ${id} already paid`);
      await answer(claimed);
    },

    async GetDailyRewardStatusData(session) {
      const st = await dailyState(session.account.id);
      session.emit('GetDailyRewardStatusData', { Status: 'success', Completed: st.completed, CoinAmounts: L.DAILY_AMOUNTS, CanClaim: st.canClaim });
    },

    async GetDailyReward(session) {
      const accId = session.account.id;
      let result;
      try {
        result = await claimDaily(accId);
      } catch (e) {
        if (!(e instanceof CeilingError)) throw e;
        // The status is the answer, which the client shows as a toast: no "Refused" besides,
        // or the player would read the same sentence twice.
        log.warn(`refuse ${session.sid} GetDailyReward: ${e.message}`);
        return session.emit('GetDailyReward', { CoinAmount: 0, Status: e.display });
      }
      if (result === null) return session.emit('GetDailyReward', { CoinAmount: 0, Status: 'Already claimed today' });
      session.emit('GetDailyReward', { CoinAmount: result, Status: 'success' });
    },

    // The daily spin and the ad reward share this request. `Kind` ("spin" or "ad") says
    // which; without it the amount does (the ad reward is no prize of the spin). The server
    // draws the spin's prize itself: the amount a client names is never paid. The answer
    // says what was paid, or why nothing was.
    async SpinnerReward(session, rec) {
      const accId = session.account.id;
      const named = rec.Amount === undefined || rec.Amount === null ? null : jsonInteger(rec, 'Amount');
      const sent = rec.Kind === undefined || rec.Kind === null ? null : text(rec, 'Kind', { max: 8 });
      const kind = sent ?? (named === L.AD_REWARD ? 'ad' : 'spin');
      const t = now();
      let paid = 0;
      let refusal;
      try {
        refusal = await db.transaction(async (tx) => {
          await tx.lockAccounts([accId]);
          await tx.run('INSERT INTO spins (account_id) VALUES (?) ON CONFLICT DO NOTHING', accId);
          const row = await tx.get('SELECT * FROM spins WHERE account_id = ?', accId);
          if (kind === 'ad') {
            if (named !== L.AD_REWARD) return SPIN_REFUSALS.prize;
            const day = utcDay(t);
            const count = row.ad_day === day ? row.ad_count : 0;
            if (count >= L.ADS_PER_DAY) return SPIN_REFUSALS.ads;
            await tx.run('UPDATE spins SET ad_day = ?, ad_count = ? WHERE account_id = ?', day, count + 1, accId);
            paid = L.AD_REWARD;
          } else if (kind === 'spin') {
            if (t - row.last_spin_at < L.SPIN_INTERVAL_MS) return SPIN_REFUSALS.early;
            await tx.run('UPDATE spins SET last_spin_at = ? WHERE account_id = ?', t, accId);
            paid = L.spinPrize(rng.int(100));
          } else return SPIN_REFUSALS.kind;
          await store.credit(accId, paid, tx);
          return null;
        });
      } catch (e) {
        if (!(e instanceof CeilingError)) throw e;
        refusal = e.display;
      }
      if (refusal) {
        log.warn(`refuse ${session.sid} SpinnerReward: ${kind} ${named ?? '-'}: ${refusal}`);
        return session.emit('SpinnerReward', { Kind: kind, Amount: 0, Claimed: false, Status: refusal });
      }
      if (kind === 'spin' && named !== null && named !== paid) log.info(`spin of ${accId} named ${named}; the draw paid ${paid}`);
      log.info(`${kind} reward ${paid} to ${accId}`);
      session.emit('SpinnerReward', { Kind: kind, Amount: paid, Claimed: true, Status: 'success' });
    },

    async ChipsLeader(session, rec) {
      const board = text(rec, 'LeaderValue', { max: 4 });
      const column = { 0: 'chips', 2: 'biggest_pot', 3: 'total_won' }[board];
      if (!column) throw new RequestError(`no board ${board}`);
      const rows = await boardRows(column);
      rows.forEach((r, i) => session.emit('ChipsLeader', { Status: 'yes', Name: r.name, Rank: i + 1, Level: r.level, Chips: r.score, Id: r.id, Avatar: r.avatar }));
      if (!rows.length) session.emit('ChipsLeader', { Status: 'no', Name: '', Rank: 0, Level: 0, Chips: 0, Id: 0, Avatar: 0 });
    },

    async Redeem(session, rec) {
      // An over-long code is no code: answered "no" like an unknown one.
      const typed = text(rec, 'Redeem', { max: Number.MAX_SAFE_INTEGER });
      if (typed.length > MAX_REDEEM_CHARS) return session.emit('Redeem', { Status: 'no' });
      const code = typed.trim();
      const accId = session.account.id;
      const referrer = code ? await store.byReferral(code) : null;
      const device = deviceOf(await store.byId(accId));
      const status = await db.transaction(async (tx) => {
        // The redeemer and the referrer, in id order: the referrer's count is read, then raised.
        await tx.lockAccounts([accId, referrer?.id]);
        if (await tx.get('SELECT 1 AS x FROM redeems WHERE account_id = ?', accId)) return 'already';
        if (!referrer || referrer.id === accId) return 'no';
        // The referrer's reward waits until this account has played (settleReferrals).
        await tx.run(`INSERT INTO redeems (account_id, referrer_id, amount, created_at, device, network, referrer_state) VALUES (?, ?, ?, ?, ?, ?, 'pending')`,
          accId, referrer.id, L.REDEEM_BONUS, now(), device, session.addressKey ?? '');
        await store.credit(accId, L.REDEEM_BONUS, tx);
        return 'yes';
      });
      session.emit('Redeem', { Status: status });
    },
  };

  return { handlers, referrerOf: async (id) => (await db.get('SELECT referrer_id FROM redeems WHERE account_id = ?', id))?.referrer_id ?? null };
}

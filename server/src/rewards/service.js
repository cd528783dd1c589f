// Experience, levels and VIP; level and friend rewards; the daily ladder; the daily spin;
// leaderboards; redeem codes. Amounts the client reports are checked against the server's
// own tables and limits, never credited as sent.

import { statements } from '../db/index.js';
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
  const q = statements(db);
  // A board is read at most once per period, however many ask for it at once.
  const boards = new Map(); // column → { at, rows }
  function boardRows(column) {
    const cached = boards.get(column);
    if (cached && now() - cached.at < leaderboardCacheMs) return cached.rows;
    const rows = q(`SELECT id, name, level, avatar, ${column} AS score FROM accounts ORDER BY ${column} DESC, id LIMIT 20`).all();
    boards.set(column, { at: now(), rows });
    return rows;
  }
  const me = (session) => store.byId(session.account.id);

  function levelRow(accountId, level) {
    return q('SELECT * FROM level_rewards WHERE account_id = ? AND level = ?').get(accountId, level);
  }
  function openLevelRewards(accountId, upTo) {
    for (const lvl of L.LEVEL_REWARD_LEVELS) if (lvl <= upTo) q('INSERT OR IGNORE INTO level_rewards (account_id, level) VALUES (?, ?)').run(accountId, lvl);
  }

  function dailyState(accountId) {
    const row = q('SELECT * FROM daily_rewards WHERE account_id = ?').get(accountId);
    const today = rewardDay(now());
    if (!row) return { streak: 0, canClaim: true, completed: 1 };
    // A finished week starts a new ladder at once: its first day waits for the next turn.
    const streak = row.streak >= 7 ? 0 : row.streak;
    if (today <= row.last_day) return { streak, canClaim: false, completed: streak + 1 };
    if (today === nextDay(row.last_day)) return { streak, canClaim: true, completed: streak + 1 };
    // A missed day starts the ladder again.
    return { streak: 0, canClaim: true, completed: 1 };
  }

  function levelRewardRow(accountId, idx, account) {
    const level = L.LEVEL_REWARD_LEVELS[idx];
    const row = levelRow(accountId, level);
    const status = row?.claimed ? 'completed' : row || account.level >= level ? 'available' : 'locked';
    return { Status2: 'yes', Level: level, Status: status, Id: level };
  }

  function claimDaily(accId) {
    return db.transaction(() => {
      const st = dailyState(accId);
      if (!st.canClaim) return null;
      const amount = L.DAILY_AMOUNTS[st.completed - 1];
      q(`INSERT INTO daily_rewards (account_id, streak, last_day) VALUES (?, ?, ?)
         ON CONFLICT (account_id) DO UPDATE SET streak = excluded.streak, last_day = excluded.last_day`).run(accId, st.completed, utcDay(now()));
      store.credit(accId, amount);
      return amount;
    })();
  }

  /**
   * Pays the referrer for each of its referrals that has now played enough hands, unless a
   * referral of the same device or network was paid to it before; within the day's count.
   */
  function settleReferrals(referrerId) {
    const pending = q(`SELECT r.account_id, r.device, r.network, a.hands_played FROM redeems r JOIN accounts a ON a.id = r.account_id
                       WHERE r.referrer_id = ? AND r.referrer_state = 'pending' ORDER BY r.account_id LIMIT 100`).all(referrerId);
    const dayStart = Date.parse(`${utcDay(now())}T00:00:00Z`);
    for (const p of pending) {
      if (p.hands_played < referrals.hands) continue;
      const done = db.transaction(() => {
        const seen = q(`SELECT 1 FROM redeems WHERE referrer_id = ? AND referrer_state = 'paid' AND (device = ? OR (network <> '' AND network = ?)) LIMIT 1`)
          .get(referrerId, p.device, p.network);
        if (seen) {
          q(`UPDATE redeems SET referrer_state = 'same-device' WHERE account_id = ?`).run(p.account_id);
          log.warn(`referral of ${p.account_id} to ${referrerId} not paid: its device or network was paid for before`);
          return true;
        }
        const today = q('SELECT COUNT(*) AS n FROM friend_rewards WHERE account_id = ? AND created_at >= ?').get(referrerId, dayStart).n;
        if (today >= referrals.perDay) return false;
        const count = q('SELECT COUNT(*) AS n FROM friend_rewards WHERE account_id = ?').get(referrerId).n + 1;
        q('INSERT INTO friend_rewards (account_id, friend_id, count, created_at) VALUES (?, ?, ?, ?)').run(referrerId, p.account_id, count, now());
        q(`UPDATE redeems SET referrer_state = 'paid' WHERE account_id = ?`).run(p.account_id);
        log.info(`referral of ${p.account_id} pays ${referrerId}`);
        return true;
      })();
      if (!done) break;
    }
  }

  const handlers = {
    GETVIP(session) {
      session.emit('GETVIP', { Vip: me(session).vip });
    },

    VIP(session, rec) {
      const tier = text(rec, 'Vip', { max: 16 });
      if (!L.VIP_TIERS.includes(tier)) throw new RequestError(`no tier ${tier}`);
      store.update(session.account.id, { vip: tier });
    },

    Update_Level_XP(session, rec) {
      const acc = me(session);
      const to = { level: wholeNumber(rec, 'Level', { max: L.MAX_LEVEL }), xp: wholeNumber(rec, 'Xp', { max: 1_000_000 }) };
      if (to.level === acc.level && to.xp === acc.xp) return;
      // Each hand played earns one experience step; a new state must be reachable with them.
      const k = L.stepsBetween({ level: acc.level, xp: acc.xp }, to, acc.xp_credits);
      if (k < 0) throw new RequestError(`level ${to.level} / ${to.xp} xp does not follow from ${acc.level} / ${acc.xp} with ${acc.xp_credits} hands`);
      store.update(acc.id, { level: to.level, xp: to.xp, xp_credits: acc.xp_credits - k });
      openLevelRewards(acc.id, to.level);
    },

    writeLevelReward(session, rec) {
      const acc = me(session);
      const level = wholeNumber(rec, 'Message', { max: L.MAX_LEVEL });
      if (!L.LEVEL_REWARD_LEVELS.includes(level)) throw new RequestError(`level ${level} has no reward`);
      // Sent just before the level is reported: the rung may be the next level, if reachable.
      if (level > acc.level && !(level === acc.level + 1 && L.reachesLevel({ level: acc.level, xp: acc.xp }, level, acc.xp_credits))) {
        throw new RequestError(`level ${level} not reached (level ${acc.level}, ${acc.xp_credits} hands to count)`);
      }
      q('INSERT OR IGNORE INTO level_rewards (account_id, level) VALUES (?, ?)').run(acc.id, level);
    },

    LevelReward(session) {
      const acc = me(session);
      openLevelRewards(acc.id, acc.level);
      L.LEVEL_REWARD_LEVELS.forEach((_, i) => session.emit('LevelReward', levelRewardRow(acc.id, i, acc)));
    },

    ClaimLevelReward(session, rec) {
      const acc = me(session);
      const level = wholeNumber(rec, 'Level', { max: L.MAX_LEVEL });
      const idx = L.LEVEL_REWARD_LEVELS.indexOf(level);
      if (idx < 0) throw new RequestError(`level ${level} has no reward`);
      openLevelRewards(acc.id, acc.level);
      const answer = (Claimed) => session.emit('LevelReward', { ...levelRewardRow(acc.id, idx, acc), Claimed });
      let claimed;
      try {
        claimed = db.transaction(() => {
          const r = q('UPDATE level_rewards SET claimed = 1 WHERE account_id = ? AND level = ? AND claimed = 0').run(acc.id, level);
          if (r.changes !== 1) return false;
          store.credit(acc.id, L.LEVEL_REWARD_CHIPS[idx]);
          return true;
        })();
      } catch (e) {
        // Over the chip ceiling nothing was paid and the row is still open: say so, then refuse.
        if (e instanceof CeilingError) answer(false);
        throw e;
      }
      if (!claimed) log.warn(`refuse ${session.sid} ClaimLevelReward: level ${level} not available`);
      else log.info(`level reward ${level} paid to ${acc.id}`);
      answer(claimed);
    },

    FriendReward(session) {
      settleReferrals(session.account.id);
      const rows = q('SELECT * FROM friend_rewards WHERE account_id = ? ORDER BY id LIMIT 100').all(session.account.id);
      for (const r of rows) session.emit('FriendReward', { Count: r.count, Status: r.claimed ? 'completed' : 'available', Id: r.id });
    },

    ClaimFriendReward(session, rec) {
      const id = wholeNumber(rec, 'RewardId', { min: 1 });
      const accId = session.account.id;
      const row = q('SELECT * FROM friend_rewards WHERE id = ? AND account_id = ?').get(id, accId);
      if (!row) throw new RequestError(`no friend reward ${id}`);
      const answer = (Claimed) => {
        const now = q('SELECT claimed FROM friend_rewards WHERE id = ?').get(id);
        session.emit('FriendReward', { Count: row.count, Status: now.claimed ? 'completed' : 'available', Id: row.id, Claimed });
      };
      let claimed;
      try {
        claimed = db.transaction(() => {
          const r = q('UPDATE friend_rewards SET claimed = 1 WHERE id = ? AND account_id = ? AND claimed = 0').run(id, accId);
          if (r.changes !== 1) return false;
          store.credit(accId, L.FRIEND_REWARD_CHIPS);
          return true;
        })();
      } catch (e) {
        if (e instanceof CeilingError) answer(false);
        throw e;
      }
      if (!claimed) log.warn(`refuse ${session.sid} ClaimFriendReward: ${id} already paid`);
      answer(claimed);
    },

    GetDailyRewardStatusData(session) {
      const st = dailyState(session.account.id);
      session.emit('GetDailyRewardStatusData', { Status: 'success', Completed: st.completed, CoinAmounts: L.DAILY_AMOUNTS, CanClaim: st.canClaim });
    },

    GetDailyReward(session) {
      const accId = session.account.id;
      let result;
      try {
        result = claimDaily(accId);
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
    SpinnerReward(session, rec) {
      const accId = session.account.id;
      const named = rec.Amount === undefined || rec.Amount === null ? null : jsonInteger(rec, 'Amount');
      const sent = rec.Kind === undefined || rec.Kind === null ? null : text(rec, 'Kind', { max: 8 });
      const kind = sent ?? (named === L.AD_REWARD ? 'ad' : 'spin');
      const t = now();
      let paid = 0;
      let refusal;
      try {
        refusal = db.transaction(() => {
          q('INSERT OR IGNORE INTO spins (account_id) VALUES (?)').run(accId);
          const row = q('SELECT * FROM spins WHERE account_id = ?').get(accId);
          if (kind === 'ad') {
            if (named !== L.AD_REWARD) return SPIN_REFUSALS.prize;
            const day = utcDay(t);
            const count = row.ad_day === day ? row.ad_count : 0;
            if (count >= L.ADS_PER_DAY) return SPIN_REFUSALS.ads;
            q('UPDATE spins SET ad_day = ?, ad_count = ? WHERE account_id = ?').run(day, count + 1, accId);
            paid = L.AD_REWARD;
          } else if (kind === 'spin') {
            if (t - row.last_spin_at < L.SPIN_INTERVAL_MS) return SPIN_REFUSALS.early;
            q('UPDATE spins SET last_spin_at = ? WHERE account_id = ?').run(t, accId);
            paid = L.spinPrize(rng.int(100));
          } else return SPIN_REFUSALS.kind;
          store.credit(accId, paid);
          return null;
        })();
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

    ChipsLeader(session, rec) {
      const board = text(rec, 'LeaderValue', { max: 4 });
      const column = { 0: 'chips', 2: 'biggest_pot', 3: 'total_won' }[board];
      if (!column) throw new RequestError(`no board ${board}`);
      const rows = boardRows(column);
      rows.forEach((r, i) => session.emit('ChipsLeader', { Status: 'yes', Name: r.name, Rank: i + 1, Level: r.level, Chips: r.score, Id: r.id, Avatar: r.avatar }));
      if (!rows.length) session.emit('ChipsLeader', { Status: 'no', Name: '', Rank: 0, Level: 0, Chips: 0, Id: 0, Avatar: 0 });
    },

    Redeem(session, rec) {
      // An over-long code is no code: answered "no" like an unknown one.
      const typed = text(rec, 'Redeem', { max: Number.MAX_SAFE_INTEGER });
      if (typed.length > MAX_REDEEM_CHARS) return session.emit('Redeem', { Status: 'no' });
      const code = typed.trim();
      const accId = session.account.id;
      const referrer = code ? store.byReferral(code) : null;
      const status = db.transaction(() => {
        if (q('SELECT 1 FROM redeems WHERE account_id = ?').get(accId)) return 'already';
        if (!referrer || referrer.id === accId) return 'no';
        // The referrer's reward waits until this account has played (settleReferrals).
        q(`INSERT INTO redeems (account_id, referrer_id, amount, created_at, device, network, referrer_state) VALUES (?, ?, ?, ?, ?, ?, 'pending')`)
          .run(accId, referrer.id, L.REDEEM_BONUS, now(), deviceOf(me(session)), session.addressKey ?? '');
        store.credit(accId, L.REDEEM_BONUS);
        return 'yes';
      })();
      session.emit('Redeem', { Status: status });
    },
  };

  return { handlers, referrerOf: (id) => q('SELECT referrer_id FROM redeems WHERE account_id = ?').get(id)?.referrer_id ?? null };
}

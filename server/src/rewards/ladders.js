// The progression tables the client also knows: the experience ladder, the level rewards and
// the daily spin's prizes.

import { readFileSync } from 'node:fs';

// The level-reward ladder: one row per rung, the level and its chips. The client keeps its own
// copy, and its tests read this same file to hold the two equal.
const LEVEL_REWARDS = JSON.parse(readFileSync(new URL('./level_rewards.json', import.meta.url), 'utf8'));
export const LEVEL_REWARD_LEVELS = LEVEL_REWARDS.map((r) => r.level);
export const LEVEL_REWARD_CHIPS = LEVEL_REWARDS.map((r) => r.chips);
export const MAX_LEVEL = 500;
export const XP_PER_STEP = 30;

/** Experience needed to leave a level. */
export function xpNeeded(level) {
  if (level <= 0) return 0;
  if (level <= 5) return 300;
  if (level <= 20) return 600;
  if (level <= 50) return 900;
  if (level <= 100) return 1500;
  if (level <= 250) return 2000;
  if (level <= 350) return 2500;
  if (level <= 500) return 3500;
  return 0;
}

/** One experience step, exactly as the client computes it. */
export function xpStep({ level, xp }) {
  let l = level;
  let x = xp + XP_PER_STEP;
  const need = xpNeeded(l);
  if (x >= need) {
    x -= need;
    l += 1;
  }
  if (l >= MAX_LEVEL) l = MAX_LEVEL;
  return { level: l, xp: x };
}

/** How many steps (at most `limit`) lead from one state to another, or -1. */
export function stepsBetween(from, to, limit) {
  let s = { ...from };
  for (let k = 1; k <= limit; k++) {
    s = xpStep(s);
    if (s.level === to.level && s.xp === to.xp) return k;
    if (s.level > to.level) return -1;
  }
  return -1;
}

/** Whether `level` is reached from a state within `limit` steps. */
export function reachesLevel(from, level, limit) {
  let s = { ...from };
  for (let k = 0; k < limit; k++) {
    s = xpStep(s);
    if (s.level >= level) return true;
  }
  return false;
}

// The daily ladder: chips for days 1 to 7.
export const DAILY_AMOUNTS = [5_000_000, 10_000_000, 15_000_000, 25_000_000, 40_000_000, 60_000_000, 100_000_000];
// The daily spin's prize table: a draw r from 0 to 99 wins the first row whose lastDraw is at
// least r. The client shows the prize on its reels from its own copy, held equal by its tests.
export const SPIN_TABLE = JSON.parse(readFileSync(new URL('./spin_prizes.json', import.meta.url), 'utf8'));
export const SPIN_PRIZES = SPIN_TABLE.map((r) => r.chips);
/** The prize of a draw from 0 to 99. */
export const spinPrize = (r) => SPIN_TABLE.find((row) => r <= row.lastDraw).chips;
export const AD_REWARD = 1_000_000;
export const ADS_PER_DAY = 5;
export const SPIN_INTERVAL_MS = 24 * 3600_000;
export const FRIEND_REWARD_CHIPS = 1_000_000_000;
export const REDEEM_BONUS = 1_000_000_000;
export const VIP_TIERS = ['Ruby', 'Platinum', 'Gold'];

// The sign-in throttle of a cluster, counted in Redis so that guesses spread over the processes
// are held to the same numbers as guesses at one (the rules are those of createLoginThrottle in
// throttle.js: ten failures in a row per e-mail and address, then 15 minutes refused; 100
// failures per address and UTC day; past the account's free failures from anywhere, a doubling
// delay before each further try, except on the networks the account signed in from, of which
// the latest eight are kept). Each step is one Lua script, so two processes never both let the
// tenth guess through. Without Redis no password is checked (a plain "no", logged).

import { foldEmail } from './email.js';

const DAY_MS = 86_400_000;

// KEYS: pair, address's day, e-mails it guessed that day, account, account's home networks.
const BEGIN = `
local now, max, perDay, known = tonumber(ARGV[1]), tonumber(ARGV[2]), tonumber(ARGV[3]), ARGV[4] == '1'
local free, delayMs, maxDelayMs, cooldown = tonumber(ARGV[9]), tonumber(ARGV[10]), tonumber(ARGV[11]), tonumber(ARGV[12])
local af = tonumber(redis.call('HGET', KEYS[2], 'f') or '0')
local ai = tonumber(redis.call('HGET', KEYS[2], 'i') or '0')
if af + ai >= perDay and ((not known) or redis.call('SISMEMBER', KEYS[3], ARGV[5]) == 1) then return 'address' end
local home = redis.call('ZSCORE', KEYS[5], ARGV[8]) ~= false
if (not home) and tonumber(redis.call('HGET', KEYS[4], 'n') or '0') > now then return 'account' end
local locked = tonumber(redis.call('HGET', KEYS[1], 'u') or '0')
if locked > now then return 'cooling' end
local pf = tonumber(redis.call('HGET', KEYS[1], 'f') or '0')
if locked > 0 then
  pf = 0
  redis.call('HSET', KEYS[1], 'f', 0, 'u', 0)
end
local pi = tonumber(redis.call('HGET', KEYS[1], 'i') or '0')
if pf + pi >= max then return 'cooling' end
redis.call('HINCRBY', KEYS[1], 'i', 1)
redis.call('PEXPIRE', KEYS[1], ARGV[6])
redis.call('HINCRBY', KEYS[2], 'i', 1)
redis.call('PEXPIRE', KEYS[2], ARGV[7])
if home then return 'ok' end
-- Counted as a failure of the account until it ends, so parallel guesses wait their turn.
local f = redis.call('HINCRBY', KEYS[4], 'f', 1)
local delay = 0
if f >= free then delay = math.min(maxDelayMs, delayMs * 2 ^ math.min(f - free, 30)) end
redis.call('HSET', KEYS[4], 'n', now + delay)
redis.call('PEXPIRE', KEYS[4], delay + cooldown)
return 'counted'
`;

// Keeps the network an account signed in from (the latest MAX_HOMES of them).
const REMEMBER = `
redis.call('ZADD', KEYS[1], ARGV[1], ARGV[2])
redis.call('ZREMRANGEBYRANK', KEYS[1], 0, -1 - tonumber(ARGV[3]))
redis.call('PEXPIRE', KEYS[1], ARGV[4])
`;

// KEYS as BEGIN's. ARGV[8] '1' when BEGIN counted the attempt against the account.
const END = `
local now, max, cooldown = tonumber(ARGV[1]), tonumber(ARGV[2]), tonumber(ARGV[3])
redis.call('HINCRBY', KEYS[1], 'i', -1)
redis.call('HINCRBY', KEYS[2], 'i', -1)
if ARGV[4] == '1' then
  if ARGV[8] == '1' then redis.call('HINCRBY', KEYS[4], 'f', -1) end
  if tonumber(redis.call('HGET', KEYS[1], 'i') or '0') <= 0 then redis.call('DEL', KEYS[1]) else redis.call('HSET', KEYS[1], 'f', 0) end
  return 0
end
local locked = tonumber(redis.call('HGET', KEYS[1], 'u') or '0')
if locked > 0 and locked <= now then redis.call('HSET', KEYS[1], 'f', 0, 'u', 0) end
local f = redis.call('HINCRBY', KEYS[1], 'f', 1)
if f >= max then redis.call('HSET', KEYS[1], 'u', now + cooldown) end
redis.call('PEXPIRE', KEYS[1], ARGV[6])
redis.call('HINCRBY', KEYS[2], 'f', 1)
redis.call('SADD', KEYS[3], ARGV[5])
redis.call('PEXPIRE', KEYS[3], ARGV[7])
return f
`;

const MAX_HOMES = 8;
// A home network is kept as long as a session token lives, from its latest sign-in.
const HOME_TTL_MS = 30 * DAY_MS;

export function createSharedLoginThrottle(
  redis,
  { now = Date.now, log, maxConsecutive = 10, cooldownMs = 15 * 60_000, maxPerAddressPerDay = 100, accountFreeFailures = 10, accountDelayMs = 1000, accountMaxDelayMs = 60_000 } = {},
) {
  const day = () => new Date(now()).toISOString().slice(0, 10);
  const homesKey = (email) => `felt:signin:homes:${foldEmail(email)}`;
  const keys = (address, email) => {
    const d = day();
    const e = foldEmail(email);
    return [`felt:signin:pair:${address}|${e}`, `felt:signin:addr:${d}:${address}`, `felt:signin:guessed:${d}:${address}`, `felt:signin:acct:${e}`, homesKey(email)];
  };
  // A pair is kept a while past its cooling-off; an address's day a while past the day.
  const pairTtl = String(cooldownMs + 60 * 60_000);
  const dayTtl = String(DAY_MS + 60 * 60_000);

  const throttle = {
    /** Like createLoginThrottle's begin, but asynchronous: { allowed, reason, cooling, end(ok) }. */
    async begin(address, email, { known = false } = {}) {
      const k = keys(address, email);
      const common = [now(), maxConsecutive, maxPerAddressPerDay, known ? '1' : '0', foldEmail(email), pairTtl, dayTtl, address];
      let answer;
      try {
        answer = await redis.eval(BEGIN, k.length, ...k, ...common, accountFreeFailures, accountDelayMs, accountMaxDelayMs, cooldownMs);
      } catch (e) {
        log.warn(`sign-in throttle unavailable (${e.message}): no password is checked`);
        return { allowed: false, reason: 'throttle unavailable' };
      }
      if (answer === 'address') return { allowed: false, reason: 'address daily limit' };
      if (answer === 'account') return { allowed: false, reason: 'account guessed from many addresses', cooling: true };
      if (answer === 'cooling') return { allowed: false, reason: 'account cooling off', cooling: true };
      const counted = answer === 'counted' ? '1' : '0';
      let ended = false;
      return {
        allowed: true,
        async end(ok) {
          if (ended) return;
          ended = true;
          try {
            await redis.eval(END, k.length, ...k, now(), maxConsecutive, cooldownMs, ok ? '1' : '0', foldEmail(email), pairTtl, dayTtl, counted);
          } catch (e) {
            log.warn(`sign-in throttle: an attempt's end not counted (${e.message})`);
          }
          if (ok) await throttle.remember(address, email);
        },
      };
    },

    /** The account signed in from this network: its guess delay does not apply there. */
    async remember(address, email) {
      try {
        await redis.eval(REMEMBER, 1, homesKey(email), now(), address, MAX_HOMES, HOME_TTL_MS);
      } catch (e) {
        log.warn(`sign-in throttle: a home network not kept (${e.message})`);
      }
    },
  };
  return throttle;
}

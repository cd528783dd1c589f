// The sign-in throttle of a cluster, counted in Redis so that guesses spread over the processes
// are held to the same numbers as guesses at one (the rules are those of createLoginThrottle in
// throttle.js: ten failures in a row per e-mail and address, then 15 minutes refused; 100
// failures per address and UTC day). Each step is one Lua script, so two processes never both
// let the tenth guess through. Without Redis no password is checked (a plain "no", logged).

import { foldEmail } from './email.js';

const DAY_MS = 86_400_000;

const BEGIN = `
local now, max, perDay, known = tonumber(ARGV[1]), tonumber(ARGV[2]), tonumber(ARGV[3]), ARGV[4] == '1'
local af = tonumber(redis.call('HGET', KEYS[2], 'f') or '0')
local ai = tonumber(redis.call('HGET', KEYS[2], 'i') or '0')
if af + ai >= perDay and ((not known) or redis.call('SISMEMBER', KEYS[3], ARGV[5]) == 1) then return 'address' end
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
return 'ok'
`;

const END = `
local now, max, cooldown = tonumber(ARGV[1]), tonumber(ARGV[2]), tonumber(ARGV[3])
redis.call('HINCRBY', KEYS[1], 'i', -1)
redis.call('HINCRBY', KEYS[2], 'i', -1)
if ARGV[4] == '1' then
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

export function createSharedLoginThrottle(redis, { now = Date.now, log, maxConsecutive = 10, cooldownMs = 15 * 60_000, maxPerAddressPerDay = 100 } = {}) {
  const day = () => new Date(now()).toISOString().slice(0, 10);
  const keys = (address, email) => {
    const d = day();
    return [`felt:signin:pair:${address}|${foldEmail(email)}`, `felt:signin:addr:${d}:${address}`, `felt:signin:guessed:${d}:${address}`];
  };
  // A pair is kept a while past its cooling-off; an address's day a while past the day.
  const pairTtl = String(cooldownMs + 60 * 60_000);
  const dayTtl = String(DAY_MS + 60 * 60_000);

  return {
    /** Like createLoginThrottle's begin, but asynchronous: { allowed, reason, cooling, end(ok) }. */
    async begin(address, email, { known = false } = {}) {
      const k = keys(address, email);
      let answer;
      try {
        answer = await redis.eval(BEGIN, 3, ...k, now(), maxConsecutive, maxPerAddressPerDay, known ? '1' : '0', foldEmail(email), pairTtl, dayTtl);
      } catch (e) {
        log.warn(`sign-in throttle unavailable (${e.message}): no password is checked`);
        return { allowed: false, reason: 'throttle unavailable' };
      }
      if (answer === 'address') return { allowed: false, reason: 'address daily limit' };
      if (answer === 'cooling') return { allowed: false, reason: 'account cooling off', cooling: true };
      let ended = false;
      return {
        allowed: true,
        async end(ok) {
          if (ended) return;
          ended = true;
          try {
            await redis.eval(END, 3, ...k, now(), maxConsecutive, cooldownMs, ok ? '1' : '0', foldEmail(email), pairTtl, dayTtl);
          } catch (e) {
            log.warn(`sign-in throttle: an attempt's end not counted (${e.message})`);
          }
        },
      };
    },
  };
}

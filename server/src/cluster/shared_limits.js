// Limits the processes of a cluster count together in Redis, with the rules each process
// applies alone: accounts created per address and UTC day (createSignupLimit), a token bucket
// per key (the message rate, the transfer rate), and a sliding window per key (purchases a
// minute). Each check is one Lua script. Without Redis the request is refused rather than let
// through uncounted, except where a fallback is named (transfers, which must keep working:
// they are then counted by the process alone).

const TOKEN_BUCKET = `
local rate, burst, now = tonumber(ARGV[1]), tonumber(ARGV[2]), tonumber(ARGV[3])
local tokens = tonumber(redis.call('HGET', KEYS[1], 't') or ARGV[2])
local last = tonumber(redis.call('HGET', KEYS[1], 'l') or ARGV[3])
tokens = math.min(burst, tokens + math.max(0, now - last) / 1000 * rate)
local ok = 0
if tokens >= 1 then
  tokens = tokens - 1
  ok = 1
end
redis.call('HSET', KEYS[1], 't', tostring(tokens), 'l', ARGV[3])
redis.call('PEXPIRE', KEYS[1], math.ceil(burst / rate * 1000) + 1000)
return ok
`;

const WINDOW = `
local now, width, max = tonumber(ARGV[1]), tonumber(ARGV[2]), tonumber(ARGV[3])
redis.call('ZREMRANGEBYSCORE', KEYS[1], '-inf', now - width)
if redis.call('ZCARD', KEYS[1]) >= max then return 0 end
redis.call('ZADD', KEYS[1], now, ARGV[4])
redis.call('PEXPIRE', KEYS[1], width)
return 1
`;

const COUNT_UP = `
local n = redis.call('INCR', KEYS[1])
redis.call('PEXPIRE', KEYS[1], ARGV[2])
if n > tonumber(ARGV[1]) then
  redis.call('DECR', KEYS[1])
  return 0
end
return 1
`;

export function createSharedLimits(redis, { now = Date.now, log }) {
  let serial = 0;
  const refusedWithout = (what) => (e) => {
    log.warn(`${what} not counted (${e.message}): refused`);
    return 0;
  };
  let fallbackLogged = -Infinity;
  return {
    /**
     * A token bucket per key, or while Redis cannot count, `fallback()` (logged once a
     * second): true when a token was taken.
     */
    async takeOr(key, { ratePerSecond, burst }, fallback) {
      try {
        return (await redis.eval(TOKEN_BUCKET, 1, `felt:rate:${key}`, ratePerSecond, burst, now())) === 1;
      } catch (e) {
        if (now() - fallbackLogged >= 1000) {
          fallbackLogged = now();
          log.warn(`rate ${key} not counted in Redis (${e.message}): counted by this process`);
        }
        return fallback();
      }
    },
    /** A token bucket per key: true when a token was taken. */
    async take(key, { ratePerSecond, burst }) {
      return (await redis.eval(TOKEN_BUCKET, 1, `felt:rate:${key}`, ratePerSecond, burst, now()).catch(refusedWithout(`rate ${key}`))) === 1;
    },
    /** At most `max` in any `widthMs`: true when this one fits. */
    async inWindow(key, widthMs, max) {
      return (await redis.eval(WINDOW, 1, `felt:window:${key}`, now(), widthMs, max, `${now()}:${process.pid}:${++serial}`).catch(refusedWithout(`window ${key}`))) === 1;
    },
    /** createSignupLimit's rule, counted for the whole cluster: null, or a ticket to end(created). */
    signups(perDay) {
      return {
        async begin(address) {
          if (!(perDay > 0)) return { end() {} };
          const key = `felt:signups:${new Date(now()).toISOString().slice(0, 10)}:${address}`;
          const ok = (await redis.eval(COUNT_UP, 1, key, perDay, 2 * 86_400_000).catch(refusedWithout(`sign-ups of ${address}`))) === 1;
          if (!ok) return null;
          let ended = false;
          return {
            end(created) {
              if (ended) return;
              ended = true;
              if (!created) redis.decr(key).catch(refusedWithout(`sign-ups of ${address}`));
            },
          };
        },
      };
    },
  };
}

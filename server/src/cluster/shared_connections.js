// Open connections per network counted for a whole cluster in Redis: one hash per network,
// one field per process run ("id:epoch") with the connections that run holds. A run that is
// known to be over (its process gone, or started again under a new epoch) is not counted, and
// its field is deleted by the next count of that network. While Redis is unreachable each
// process counts its own connections alone (a cap that holds per process is better than one
// that keeps every player out), and once Redis is back it writes its counts there again.

const COUNT = `
local field, delta = ARGV[1], tonumber(ARGV[2])
local known = {}
for i = 3, #ARGV, 2 do known[ARGV[i]] = ARGV[i + 1] end
if delta ~= 0 then
  if redis.call('HINCRBY', KEYS[1], field, delta) <= 0 then redis.call('HDEL', KEYS[1], field) end
end
local total = 0
local fields = redis.call('HGETALL', KEYS[1])
for i = 1, #fields, 2 do
  local f = fields[i]
  local id, epoch = string.match(f, '^(.*):(%d+)$')
  if id and known[id] ~= nil and known[id] ~= epoch then
    redis.call('HDEL', KEYS[1], f)
  else
    total = total + tonumber(fields[i + 1])
  end
end
return total
`;

const SET = `
if tonumber(ARGV[2]) > 0 then redis.call('HSET', KEYS[1], ARGV[1], ARGV[2]) else redis.call('HDEL', KEYS[1], ARGV[1]) end
return 1
`;

/**
 * runs(): the processes known to the store, [{ id, epoch, alive }]; a gone one counts as
 * epoch 0, so that none of its runs is counted.
 */
export function createSharedConnections(redis, { nodeId, epoch, runs, log }) {
  const field = `${nodeId}:${epoch}`;
  const key = (address) => `felt:conns:${address}`;
  let unreachable = false;
  let countsHere = () => new Map();
  const known = () => runs().flatMap((r) => [r.id, String(r.alive ? r.epoch : 0)]);
  const failed = (e) => {
    if (!unreachable) log.warn(`connections per network counted by this process alone: ${e.message}`);
    unreachable = true;
    return null;
  };
  const count = (address, delta) =>
    redis.eval(COUNT, 1, key(address), field, delta, ...known()).then((n) => {
      unreachable = false;
      return Number(n);
    }, failed);
  return {
    /** One more connection from the network: the cluster's count with it, or null when not counted. */
    add: (address) => count(address, 1),
    /** A connection that add() counted has closed. */
    remove: (address) => count(address, -1),
    /** The cluster's count for the network, or null when it cannot be read. */
    total: (address) => count(address, 0),
    /** counts(): this process's open connections per network (the transport's own count). */
    attach(counts) {
      countsHere = counts;
    },
    /** Writes this process's counts again (Redis was restarted, or missed some of them). */
    rewrite() {
      for (const [address, n] of countsHere()) redis.eval(SET, 1, key(address), field, n).catch(failed);
    },
  };
}

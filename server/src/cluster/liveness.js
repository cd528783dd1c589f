// Which processes of a cluster are alive. Each holds a PostgreSQL session advisory lock named
// after it on a connection of its own (free again within milliseconds of the process dying)
// and renews a lease in `nodes` (a frozen process keeps its lock but not its lease). Every
// process watches its peers; the first to find one gone raises that one's epoch and frees its
// seats: nothing of a hand it was running had been booked, so every balance is its pre-hand
// value. A process that finds its own epoch raised stops (self-fence); one that loses its
// connection to PostgreSQL tries again and goes on if nobody declared it gone meanwhile.

import pg from 'pg';

export const LEASE_MS = 1500; // a process whose lease is older than this is gone
const BEAT_MS = 300;
const WATCH_MS = 300;

const lockKey = (id) => `hashtext('felt-node:' || ${id})`;
// Leases are written and read on PostgreSQL's clock, so the machines' clocks need not agree.
const DB_NOW_MS = '(EXTRACT(EPOCH FROM clock_timestamp()) * 1000)::bigint';

export async function startLiveness({ url, db, nodeId, log, onFenced }) {
  let conn = await lockConnection();
  if (!conn) throw new Error(`another process runs as ${nodeId} (its lock is held)`);
  const row = await db.get(
    `INSERT INTO nodes (id, epoch, alive, heartbeat_at) VALUES (?, 1, 1, ${DB_NOW_MS})
     ON CONFLICT (id) DO UPDATE SET epoch = nodes.epoch + 1, alive = 1, heartbeat_at = excluded.heartbeat_at RETURNING epoch`,
    nodeId,
  );
  const epoch = row.epoch;
  let stopped = false;
  let fenced = false;
  // Peers are judged only after this process has been in touch with PostgreSQL for a while:
  // after an outage every lease is old and every lock was free, for a moment, for everyone.
  let healthySince = Date.now();
  const judging = () => conn && Date.now() - healthySince >= 2 * LEASE_MS;

  /** A connection holding this process's lock, or null when another session holds it. */
  async function lockConnection() {
    const c = new pg.Client({ connectionString: url });
    // Until watchConnection listens, a failure here only fails this attempt.
    c.on('error', () => {});
    await c.connect();
    const got = await c.query(`SELECT pg_try_advisory_lock(${lockKey('$1::text')}) AS ok`, [nodeId]);
    if (got.rows[0].ok) return c;
    await c.end();
    return null;
  }

  function watchConnection(c) {
    const lost = (why) => {
      if (conn !== c || stopped || fenced) return;
      conn = null;
      log.warn(`node ${nodeId}: lost its liveness connection (${why}); peers are not judged until it is back`);
      reconnect();
    };
    c.on('error', (e) => lost(e.message));
    c.on('end', () => lost('closed'));
  }
  watchConnection(conn);

  async function reconnect() {
    while (!stopped && !fenced && !conn) {
      await new Promise((r) => setTimeout(r, 500));
      try {
        const c = await lockConnection();
        if (!c) return fence('found its lock taken when it reconnected');
        let now;
        try {
          now = await db.get('SELECT epoch, alive FROM nodes WHERE id = ?', nodeId);
        } catch (e) {
          await c.end().catch(() => {});
          throw e;
        }
        if (!now || now.epoch !== epoch || !now.alive) {
          await c.end();
          return fence('was declared gone while it was away');
        }
        conn = c;
        watchConnection(c);
        healthySince = Date.now();
        log.info(`node ${nodeId}: liveness connection back`);
      } catch {
        // PostgreSQL still unreachable: try again
      }
    }
  }

  const fence = (why) => {
    if (fenced || stopped) return;
    fenced = true;
    log.error(`node ${nodeId} epoch ${epoch}: ${why}; stopping this process's tables`);
    onFenced?.(why);
  };

  let beating = false;
  let beatFailed = false;
  const beat = setInterval(async () => {
    if (beating) return;
    beating = true;
    try {
      const r = await db.run(`UPDATE nodes SET heartbeat_at = ${DB_NOW_MS} WHERE id = ? AND epoch = ? AND alive = 1`, nodeId, epoch);
      if (r.changes === 0) fence('declared gone by a peer');
      if (beatFailed) healthySince = Date.now();
      beatFailed = false;
    } catch (e) {
      if (!beatFailed) log.warn(`node ${nodeId}: lease not renewed: ${e.message}`);
      beatFailed = true;
    } finally {
      beating = false;
    }
  }, BEAT_MS);

  let watching = false;
  const watch = setInterval(async () => {
    if (watching || fenced || !judging()) return;
    watching = true;
    try {
      for (const peer of await db.all(`SELECT id, epoch, ${DB_NOW_MS} - heartbeat_at AS age FROM nodes WHERE alive = 1 AND id <> ?`, nodeId)) {
        if (!judging()) break;
        let gone = null;
        const probe = await conn.query(`SELECT pg_try_advisory_lock(${lockKey('$1::text')}) AS free`, [peer.id]);
        if (probe.rows[0].free) {
          await conn.query(`SELECT pg_advisory_unlock(${lockKey('$1::text')})`, [peer.id]);
          gone = 'its lock is free';
        } else if (peer.age > LEASE_MS) gone = `its lease ran out ${peer.age} ms ago`;
        if (gone) await declareGone(peer, gone);
      }
    } catch (e) {
      log.warn(`node ${nodeId}: peers not checked: ${e.message}`);
    } finally {
      watching = false;
    }
  }, WATCH_MS);

  async function declareGone(peer, why) {
    const freed = await db.transaction(async (tx) => {
      const r = await tx.run('UPDATE nodes SET epoch = epoch + 1, alive = 0 WHERE id = ? AND epoch = ? AND alive = 1', peer.id, peer.epoch);
      if (r.changes !== 1) return null; // another peer was first, or it came back
      // Its tables leave the registry with it: no lobby sends a player there any more.
      await tx.run('DELETE FROM tables WHERE node_id = ?', peer.id);
      return (await tx.run('DELETE FROM seats WHERE node_id = ?', peer.id)).changes;
    });
    if (freed !== null) log.warn(`node ${peer.id} epoch ${peer.epoch} is gone (${why}): ${freed} seats freed, its running hands void`);
  }

  return {
    epoch,
    get fenced() {
      return fenced;
    },
    /** In a settlement's transaction: throws when this process's run is no longer the current one. */
    async check(tx) {
      const r = await tx.get('SELECT 1 AS x FROM nodes WHERE id = ? AND epoch = ? AND alive = 1 FOR SHARE', nodeId, epoch);
      if (!r) {
        fence('its settlement found the epoch raised');
        throw new StaleOwnerError(`node ${nodeId} epoch ${epoch} is no longer the current owner`);
      }
    },
    async stop() {
      stopped = true;
      clearInterval(beat);
      clearInterval(watch);
      // Going away on purpose: the peers need not wait for the lease.
      try {
        await db.run('UPDATE nodes SET alive = 0 WHERE id = ? AND epoch = ?', nodeId, epoch);
        await db.run('DELETE FROM seats WHERE node_id = ?', nodeId);
        await db.run('DELETE FROM tables WHERE node_id = ?', nodeId);
      } catch (e) {
        log.warn(`node ${nodeId}: not marked gone: ${e.message}`);
      }
      await conn?.end().catch(() => {});
    },
  };
}

export class StaleOwnerError extends Error {}

// The scaled store: node-postgres with a pool, behind the same interface as SQLite. Queries
// are written with "?" placeholders, numbered here; 64-bit integers are read as exact
// numbers (a value past 2^53 is refused, never rounded).

import pg from 'pg';

const INT8 = 20;
const NUMERIC = 1700; // what SUM of 64-bit integers gives

function exactInt8(text) {
  const n = Number(text);
  if (!Number.isSafeInteger(n)) throw new RangeError(`integer ${text} is beyond exact numbers`);
  return n;
}

const types = {
  getTypeParser(oid, format) {
    if (oid === INT8 && format !== 'binary') return exactInt8;
    if (oid === NUMERIC && format !== 'binary') return (text) => (/^-?\d+$/.test(text) ? exactInt8(text) : text);
    return pg.types.getTypeParser(oid, format);
  },
};

/** "? … ?" → "$1 … $2" (our queries hold no "?" inside literals). */
export function numbered(sql) {
  let n = 0;
  return sql.replace(/\?/g, () => `$${++n}`);
}

export async function openPostgres({ url, poolSize = 10, log = null }) {
  const pool = new pg.Pool({ connectionString: url, max: poolSize, types, connectionTimeoutMillis: 5000, idleTimeoutMillis: 30_000 });
  // A pooled connection that breaks while idle is dropped by the pool; say so rather than crash.
  pool.on('error', (e) => log?.warn(`postgres: idle connection failed: ${e.message}`));
  const client = await pool.connect(); // fails here, with its reason, when PostgreSQL is unreachable
  client.release();

  const on = (target) => ({
    get: async (sql, ...params) => (await target.query(numbered(sql), params)).rows[0],
    all: async (sql, ...params) => (await target.query(numbered(sql), params)).rows,
    run: async (sql, ...params) => ({ changes: (await target.query(numbered(sql), params)).rowCount ?? 0 }),
    insert: async (sql, ...params) => (await target.query(`${numbered(sql)} RETURNING id`, params)).rows[0].id,
  });

  const db = {
    dialect: 'postgres',
    pool,
    ...on(pool),
    /** Runs fn(tx) in one transaction on one pooled connection. */
    async transaction(fn) {
      const c = await pool.connect();
      // A checked-out connection that breaks reports it here (unheard, it would end the
      // process); the statement waiting on it fails by itself.
      let broken = false;
      const onError = (e) => {
        broken = true;
        log?.warn(`postgres: a connection in a transaction failed: ${e.message}`);
      };
      c.on('error', onError);
      const tx = {
        ...on(c),
        exec: async (sql) => {
          await c.query(sql);
        },
        /** Locks accounts' rows in ascending id, the one order every transaction uses. */
        async lockAccounts(ids) {
          const list = [...new Set(ids)].filter((x) => Number.isSafeInteger(x)).sort((a, b) => a - b);
          if (list.length) await c.query('SELECT id FROM accounts WHERE id = ANY($1::bigint[]) ORDER BY id FOR UPDATE', [list]);
        },
      };
      try {
        await c.query('BEGIN');
        const r = await fn(tx);
        await c.query('COMMIT');
        return r;
      } catch (e) {
        try {
          await c.query('ROLLBACK');
        } catch {
          broken = true;
        }
        throw e;
      } finally {
        c.off('error', onError);
        c.release(broken);
      }
    },
    exec: async (sql) => {
      await pool.query(sql);
    },
    close: () => pool.end(),
  };
  return db;
}

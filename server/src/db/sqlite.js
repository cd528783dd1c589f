// The embedded store: one better-sqlite3 connection behind the same asynchronous interface as
// PostgreSQL. Statements run at once (SQLite answers synchronously); a transaction holds the
// connection until it ends, and statements from outside it wait meanwhile, so that nothing
// else is written inside a transaction that might be rolled back.

import fs from 'node:fs';
import path from 'node:path';
import Database from 'better-sqlite3';

export function openSqlite({ file = null, memory = false } = {}) {
  if (!memory && file) fs.mkdirSync(path.dirname(path.resolve(file)), { recursive: true });
  const raw = new Database(memory || !file ? ':memory:' : file);
  raw.pragma('foreign_keys = ON');
  if (!memory && file) {
    raw.pragma('journal_mode = WAL');
    raw.pragma('synchronous = NORMAL');
  }
  raw.pragma('busy_timeout = 2000');
  // Integers beyond 2^53 would come back rounded: read them as BigInt and refuse them below.
  raw.defaultSafeIntegers(true);

  const cache = new Map();
  const prepare = (sql) => {
    let st = cache.get(sql);
    if (!st) {
      st = raw.prepare(sql);
      cache.set(sql, st);
    }
    return st;
  };
  const bind = (params) => params.map((p) => (typeof p === 'boolean' ? (p ? 1 : 0) : p));

  const exec = {
    get: (sql, ...params) => exactRow(prepare(sql).get(...bind(params))),
    all: (sql, ...params) => prepare(sql).all(...bind(params)).map(exactRow),
    run: (sql, ...params) => {
      const st = prepare(sql);
      if (st.reader) return { changes: st.all(...bind(params)).length };
      return { changes: Number(st.run(...bind(params)).changes) };
    },
    insert: (sql, ...params) => exact(prepare(sql).run(...bind(params)).lastInsertRowid),
  };

  let queue = Promise.resolve(); // the end of the transaction holding the connection, if any
  let holding = 0;

  const whenFree = (fn) => {
    if (holding === 0) {
      try {
        return Promise.resolve(fn());
      } catch (e) {
        return Promise.reject(e);
      }
    }
    return queue.then(fn);
  };

  const db = {
    dialect: 'sqlite',
    raw,
    get: (sql, ...params) => whenFree(() => exec.get(sql, ...params)),
    all: (sql, ...params) => whenFree(() => exec.all(sql, ...params)),
    run: (sql, ...params) => whenFree(() => exec.run(sql, ...params)),
    insert: (sql, ...params) => whenFree(() => exec.insert(sql, ...params)),
    /** Runs fn(tx) in one transaction; tx has get, all, run and lockAccounts. */
    transaction(fn) {
      holding++;
      const result = queue.then(async () => {
        raw.exec('BEGIN IMMEDIATE');
        const tx = {
          get: async (sql, ...params) => exec.get(sql, ...params),
          all: async (sql, ...params) => exec.all(sql, ...params),
          run: async (sql, ...params) => exec.run(sql, ...params),
          insert: async (sql, ...params) => exec.insert(sql, ...params),
          exec: async (sql) => raw.exec(sql),
          // One connection writes at a time: the transaction holds every row already.
          lockAccounts: async () => {},
        };
        try {
          const r = await fn(tx);
          raw.exec('COMMIT');
          return r;
        } catch (e) {
          if (raw.inTransaction) raw.exec('ROLLBACK');
          throw e;
        }
      });
      queue = result.then(
        () => holding--,
        () => holding--,
      );
      return result;
    },
    exec: async (sql) => whenFree(() => raw.exec(sql)),
    async close() {
      await queue;
      raw.close();
    },
  };
  return db;
}

function exact(v) {
  if (typeof v !== 'bigint') return v;
  if (v > BigInt(Number.MAX_SAFE_INTEGER) || v < BigInt(Number.MIN_SAFE_INTEGER)) throw new RangeError(`integer ${v} is beyond exact numbers`);
  return Number(v);
}

function exactRow(row) {
  if (!row) return row;
  for (const k of Object.keys(row)) row[k] = exact(row[k]);
  return row;
}

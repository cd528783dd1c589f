// The store: SQLite in one file (the default) or PostgreSQL (postgres://…), one asynchronous
// interface: get, all, run and insert (which answers the new row's id) take SQL with "?"
// placeholders; transaction(fn) runs fn(tx) with the same four plus lockAccounts(ids). Queries are written so both engines take them.

import { openSqlite } from './sqlite.js';
import { openPostgres } from './postgres.js';
import { migrate } from './migrations.js';

export const isPostgresUrl = (s) => typeof s === 'string' && /^postgres(ql)?:\/\//.test(s);

/** Opens and migrates the store: { url } for PostgreSQL, else { file } or { memory }. */
export async function openDatabase({ url = null, file = null, memory = false, log = null } = {}) {
  const db = url ? await openPostgres({ url, log }) : openSqlite({ file, memory });
  try {
    await migrate(db);
  } catch (e) {
    await db.close();
    throw e;
  }
  return db;
}

/** Whether a statement failed on a unique key (either engine). */
export function isUniqueViolation(e) {
  return e?.code === '23505' || e?.code === 'SQLITE_CONSTRAINT_UNIQUE' || e?.code === 'SQLITE_CONSTRAINT_PRIMARYKEY';
}

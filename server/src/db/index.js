// The database: better-sqlite3, one connection, every statement prepared once.

import fs from 'node:fs';
import path from 'node:path';
import Database from 'better-sqlite3';
import { migrate } from './migrations.js';

export function openDatabase({ file = null, memory = false } = {}) {
  if (!memory && file) fs.mkdirSync(path.dirname(path.resolve(file)), { recursive: true });
  const db = new Database(memory || !file ? ':memory:' : file);
  db.pragma('foreign_keys = ON');
  if (!memory && file) {
    db.pragma('journal_mode = WAL');
    db.pragma('synchronous = NORMAL');
  }
  db.pragma('busy_timeout = 2000');
  migrate(db);
  return db;
}

/** Prepares statements lazily and caches them by their SQL text. */
export function statements(db) {
  const cache = new Map();
  return (sql) => {
    let st = cache.get(sql);
    if (!st) {
      st = db.prepare(sql);
      cache.set(sql, st);
    }
    return st;
  };
}

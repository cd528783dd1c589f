import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import Database from 'better-sqlite3';
import { openDatabase } from '../src/db/index.js';
import { MIGRATIONS } from '../src/db/migrations.js';
import { createAccountStore } from '../src/accounts/store.js';
import { foldEmail } from '../src/accounts/email.js';
import { testStore, testStoreUrl } from '../testkit/store.js';
import { startTestServer } from '../testkit/server.js';

/** The store the suite runs on (SQLite in memory, or a fresh PostgreSQL database). */
async function openTestStore(t) {
  const url = await testStoreUrl();
  const db = await openDatabase(url ? { url } : { memory: true });
  t.after(() => db.close());
  return db;
}

test('a SQLite file from before the version table migrates from its user_version, e-mail keys folded in code', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'felt-migrate-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const file = path.join(dir, 'felt.db');
  // A file as the server left it at schema version 5: migrations 1 to 5, counted in user_version.
  const old = new Database(file);
  for (const m of MIGRATIONS.slice(0, 5)) old.exec(m);
  old.pragma('user_version = 5');
  old.prepare(`INSERT INTO accounts (email, name, chips, referral_code, created_at) VALUES ('Ann.Lee@Example.ORG', 'Ann', 77, 'AAAAAAA', 0)`).run();
  old.prepare(`INSERT INTO accounts (email, name, chips, referral_code, created_at) VALUES ('ÅSA@example.org', 'Åsa', 5, 'BBBBBBB', 0)`).run();
  old.close();

  const db = await openDatabase({ file });
  t.after(() => db.close());
  assert.equal((await db.get('SELECT version FROM schema_version')).version, MIGRATIONS.length);
  assert.equal(Number(db.raw.pragma('user_version', { simple: true })), MIGRATIONS.length, 'kept in step for tools that read it');
  const store = createAccountStore(db);
  assert.equal((await store.byEmail('ann.lee@example.org'))?.chips, 77, 'found whatever the case of its ASCII letters');
  assert.equal((await store.byEmail('ÅSA@EXAMPLE.ORG'))?.name, 'Åsa');
  assert.equal(await store.byEmail('åsa@example.org'), undefined, 'letters beyond ASCII keep their case, as NOCASE had it');
  // Opening it again migrates nothing.
  await db.close();
  const again = await openDatabase({ file });
  assert.equal((await again.get('SELECT COUNT(*) AS n FROM accounts')).n, 2);
  await again.close();
});

test(`the ${testStore} store: one e-mail rule, exact 64-bit integers, transactions that roll back whole`, async (t) => {
  const db = await openTestStore(t);
  const store = createAccountStore(db);
  // Made with the first spelling, looked up and made again with the second.
  const cases = [
    ['Pat@Example.org', 'pat@example.org', true],
    ['kim@example.org', 'KIM@EXAMPLE.ORG', true],
    ['émile@example.org', 'Émile@example.org', false],
    ['straße@example.org', 'STRASSE@example.org', false],
  ];
  for (const [made, asked, same] of cases) {
    const acc = await store.create({ email: made, name: 'x', passwordHash: null });
    assert.ok(acc, made);
    assert.equal((await store.byEmail(asked))?.id === acc.id, same, `${made} found as ${asked}`);
    assert.equal(foldEmail(made) === foldEmail(asked), same);
    const second = await store.create({ email: asked, name: 'y', passwordHash: null });
    assert.equal(second === undefined, same, `${asked} ${same ? 'is taken' : 'is another account'}`);
  }

  const acc = await store.byEmail('pat@example.org');
  const big = Number.MAX_SAFE_INTEGER - 1;
  await db.run('UPDATE accounts SET total_won = ? WHERE id = ?', big, acc.id);
  const row = await db.get('SELECT total_won, total_won + 1 AS next, (SELECT COUNT(*) FROM accounts) AS n, (SELECT SUM(chips) FROM accounts) AS sum FROM accounts WHERE id = ?', acc.id);
  assert.deepEqual([row.total_won, row.next, row.n, row.sum], [big, big + 1, 6, 6 * 50_000_000], 'read as numbers, exactly');
  await db.run('UPDATE accounts SET total_won = total_won + 2 WHERE id = ?', acc.id);
  await assert.rejects(db.get('SELECT total_won FROM accounts WHERE id = ?', acc.id), /beyond exact numbers/, 'never rounded');
  await db.run('UPDATE accounts SET total_won = 0 WHERE id = ?', acc.id);

  await assert.rejects(
    db.transaction(async (tx) => {
      await store.credit(acc.id, 1000, tx);
      throw new Error('fails midway');
    }),
    /fails midway/,
  );
  assert.equal((await store.byId(acc.id)).chips, 50_000_000, 'the credit was rolled back with it');
});

test('transfers racing both ways between two accounts conserve every chip', async (t) => {
  // Forty transfers at once from each side: far past the per-account transfer rate, which is off here.
  const s = await startTestServer({ transfersPerMinute: 0 });
  t.after(() => s.close());
  const A = await s.signedIn('race-a@example.org');
  const B = await s.signedIn('race-b@example.org');
  await s.server.db.run('INSERT INTO friends (a, b, since) VALUES (?, ?, 0)', Math.min(A.me.Id, B.me.Id), Math.max(A.me.Id, B.me.Id));
  const sends = [];
  for (let i = 0; i < 40; i++) {
    const [from, to] = i % 2 ? [A, B] : [B, A];
    sends.push(from.c.request('TransferChips', { Id: String(from.me.Id), To: String(to.me.Id), Amount: String(1_000_000 + i), RequestId: `r${i}` }, 'TransferChips'));
  }
  await Promise.all(sends);
  // A socket's requests are answered in order: after these, every transfer is booked.
  await A.c.flush();
  await B.c.flush();
  const row = await s.server.db.get('SELECT SUM(chips) AS total, (SELECT COUNT(*) FROM transfers) AS n FROM accounts');
  assert.deepEqual([row.total, row.n], [100_000_000, 40]);
  assert.equal((await s.server.store.byId(A.me.Id)).chips, 50_000_000 - 20, 'each pair of opposite transfers nets one chip to B');
});

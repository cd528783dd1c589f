// Attacks from inside the rate limits: sockets that never read, long histories, floods of
// large replies, silent connections, guesses spread over addresses, account lookups.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import net from 'node:net';
import { startTestServer } from '../testkit/server.js';
import { connectClient } from '../testkit/client.js';

const FAST = { ratePerSecond: 1e6, burst: 1e6 };
const befriend = (s, x, y) => s.server.db.prepare('INSERT OR IGNORE INTO friends (a, b, since) VALUES (?, ?, 0)').run(Math.min(x, y), Math.max(x, y));
const tcpOf = (c) => c.socket.io.engine.transport.ws._socket;
/** Waits for a condition the server reaches on its own (a log line, a closed socket). */
async function until(pred, ms = 20_000) {
  for (const end = Date.now() + ms; Date.now() < end; ) {
    if (pred()) return true;
    await new Promise((r) => setTimeout(r, 20));
  }
  return pred();
}

test('a socket that never reads its replies is closed once its queue passes the bound; others are answered', { timeout: 60_000 }, async (t) => {
  const s = await startTestServer({ limits: { ...FAST, maxQueuedBytes: 512 * 1024, maxQueuedPackets: 2048 } });
  t.after(() => s.close());
  const A = await s.signedIn('reader-a@example.org');
  const B = await s.signedIn('reader-b@example.org');
  befriend(s, A.me.Id, B.me.Id);
  const insert = s.server.db.prepare('INSERT INTO messages (from_id, to_id, body, created_at) VALUES (?, ?, ?, 0)');
  for (let i = 0; i < 100; i++) insert.run(A.me.Id, B.me.Id, 'x'.repeat(500));
  // Stop reading: what the server sends piles up in its buffers from here on.
  tcpOf(A.c).pause();
  const ask = JSON.stringify({ IdValue: String(A.me.Id), IdValue2: String(B.me.Id) });
  for (let i = 0; i < 2000; i++) A.c.socket.emit('GetMessage', ask);
  const gone = () => ![...s.server.sessions].some((x) => x.account?.id === A.me.Id);
  assert.ok(await until(gone), 'the server cut the socket that does not read');
  assert.ok(s.logged(/close \S+ from \S+: not reading its replies/), 'with a log line');
  const other = await B.c.request('AppInfo', '{"S":null}');
  assert.equal(other.data.Version, '1.0.0', 'another player is answered');
});

test('long histories: the newest page in order, and transfers have a rate of their own', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const A = await s.signedIn('history-a@example.org');
  const B = await s.signedIn('history-b@example.org');
  const C = await s.signedIn('history-c@example.org');
  for (const x of [B, C]) befriend(s, A.me.Id, x.me.Id);
  const db = s.server.db;
  const addTransfer = db.prepare('INSERT INTO transfers (from_id, to_id, amount, created_at) VALUES (?, ?, ?, 0)');
  db.transaction(() => {
    for (let i = 1; i <= 5000; i++) addTransfer.run(i % 2 ? A.me.Id : C.me.Id, i % 2 ? C.me.Id : A.me.Id, i);
  })();
  const id = String(A.me.Id);
  // Lines written through the server: the messages panel follows each conversation's newest.
  for (const [x, text] of [[B, 'to B'], [C, 'to C'], [B, 'to B again']]) {
    await A.c.request('WriteMessage', { IdValue: id, IdValue2: String(x.me.Id), Message: text }, 'GetMessage');
  }
  let since = A.c.events.length;
  await A.c.request('MessagesPanel', { Id: id });
  await A.c.flush();
  assert.deepEqual(A.c.all('MessagesPanel', since).map((e) => e.data.Id), [B.me.Id, C.me.Id], 'newest conversation first');
  since = A.c.events.length;
  A.c.send('GetTransfer', { Id: id });
  await A.c.flush();
  const rows = A.c.all('GetTransfer', since).map((e) => e.data);
  assert.equal(rows.length, 100, 'one page');
  assert.deepEqual(rows.slice(0, 3).map((r) => [r.Amount, r.Name, r.Name2]), [
    ['5000', C.me.Name, A.me.Name], ['4999', A.me.Name, C.me.Name], ['4998', C.me.Name, A.me.Name]]);

  // Ten transfers at once go through; the eleventh waits for the rate.
  const send = (n) => A.c.request('TransferChips', { Id: id, To: String(B.me.Id), Amount: '1', RequestId: `r${n}` }, n < 0 ? 'Refused' : 'TransferChips');
  const answers = [];
  for (let n = 0; n < 11; n++) {
    since = A.c.events.length;
    A.c.send('TransferChips', { Id: id, To: String(B.me.Id), Amount: '1', RequestId: `r${n}` });
    await A.c.flush();
    answers.push(A.c.events.slice(since).find((e) => e.name === 'TransferChips' || e.name === 'Refused'));
  }
  assert.deepEqual(answers.map((e) => (e.name === 'Refused' ? e.data.Reason : 'sent')), [...new Array(10).fill('sent'), 'transfer-rate']);
  assert.ok(s.logged(/refuse \S+ TransferChips: more transfers than the transfer rate allows/));
  await s.advance(2000);
  assert.deepEqual((await send(11)).data, { RequestId: 'r11' }, 'and is sent after two seconds');
  assert.equal(db.prepare('SELECT COUNT(*) AS n FROM transfers WHERE to_id = ?').get(B.me.Id).n, 11);
});

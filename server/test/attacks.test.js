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

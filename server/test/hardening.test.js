import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startTestServer, enterRoom } from '../testkit/server.js';
import { connectClient } from '../testkit/client.js';
import { ROUTES } from '../src/app.js';
import { seededRandom } from '../src/util/random.js';
import { decodeRecord, createRateLimiter } from '../src/net/transport.js';

const FIELDS = ['Id', 'ID', 'IdValue', 'IdValue2', 'Email', 'Password', 'Room', 'StartBet', 'Raise', 'Amount', 'Seat', 'To', 'From', 'One', 'FValue', 'Message', 'Name', 'Avatar', 'Frame', 'Level', 'Xp', 'Vip', 'S', 'Login', 'LeaderValue', 'Redeem', 'RewardId', 'IdToken'];

function randomValue(rng, me, depth = 0) {
  switch (rng.int(16)) {
    case 0: return null;
    case 1: return String(me.Id);
    case 2: return String(rng.range(-5, 1_000_000_000_000));
    case 3: return rng.range(-1000, 1000) + rng.float();
    case 4: return rng.chance(0.5) ? 1e308 : -0;
    case 5: return 'x'.repeat(rng.range(0, 5000));
    case 6: return me.Email;
    case 7: return ['yes', 'no', 'similar', 'guest', 'google', '0', '2', '3', 'Gold'][rng.int(9)];
    case 8: return depth < 3 ? [randomValue(rng, me, depth + 1), randomValue(rng, me, depth + 1)] : [];
    case 9: return depth < 3 ? { Id: randomValue(rng, me, depth + 1) } : {};
    case 10: return true;
    case 11: return '1';
    case 12: return String(rng.range(0, 5));
    case 13: return '\u0000\u202e\ud800';
    case 14: return rng.range(0, 2 ** 31);
    default: return String(rng.range(1, 10));
  }
}

/** Polls a condition that an asynchronous delivery will make true; fails after ms. */
async function until(pred, ms = 10_000) {
  const end = Date.now() + ms;
  while (!pred()) {
    if (Date.now() > end) throw new Error('condition not met in time');
    await new Promise((r) => setImmediate(r));
  }
}

function randomPayload(rng, me) {
  const kind = rng.int(10);
  if (kind === 0) return [];
  if (kind === 1) return ['{"unterminated'];
  if (kind === 2) return [String(rng.range(0, 99))];
  if (kind === 3) return [JSON.stringify([1, 2, 3])];
  if (kind === 4) return [rng.range(0, 10), 'extra'];
  const rec = {};
  for (let i = rng.int(6); i >= 0; i--) rec[rng.pick(FIELDS)] = randomValue(rng, me);
  return [JSON.stringify(rec)];
}

test('100,000 random and malformed events from one socket: the server lives, logs, and the data stays sound', { timeout: 120_000 }, async (t) => {
  const s = await startTestServer({ bots: 2, seed: 99 });
  t.after(() => s.close());
  const A = await s.signedIn('fuzz@example.org');
  const victim = await s.signedIn('victim2@example.org');
  await enterRoom(A.c, A.me);
  const rng = seededRandom(1234);
  const names = [...Object.keys(ROUTES), 'NoSuchEvent', 'bet', 'Bet', 'ContinueSockets', 'RoomFull', 'x'.repeat(100)];
  for (let i = 0; i < 100_000; i++) {
    A.c.socket.emit(rng.pick(names), ...randomPayload(rng, A.me));
    if (i % 2000 === 0) {
      s.sched.advance(rng.range(0, 5000)); // let hands run meanwhile
      // Each batch of 2,000 is answered in order before the flush; on a loaded machine with
      // PostgreSQL that can take more than the usual 5 s.
      await A.c.flush(60_000);
    }
  }
  await A.c.flush(60_000);
  assert.equal(A.c.socket.connected, true);
  const errors = s.lines.filter((l) => / ERROR /.test(l));
  assert.deepEqual(errors.slice(0, 5), [], 'no handler failed on bad input');
  assert.ok(s.lines.filter((l) => / WARN refuse /.test(l)).length > 10_000, 'refusals are logged');
  if (s.server.db.dialect === 'sqlite') assert.equal(s.server.db.raw.pragma('integrity_check', { simple: true }), 'ok');
  const bad = (await s.server.db.get('SELECT COUNT(*) AS n FROM accounts WHERE chips < 0 OR level < 0 OR level > 500 OR length(name) NOT BETWEEN 1 AND 120')).n;
  assert.equal(bad, 0);
  assert.equal((await s.server.store.byId(victim.me.Id)).chips, 50_000_000, 'nothing reached another account');
  // Another client is still served.
  const other = await s.client();
  assert.equal((await other.flush()).data.Version, '1.0.0');
});

test('a flood is cut at the rate limit, an oversized message closes only its socket, deep JSON is refused', async (t) => {
  const s = await startTestServer({ limits: { ratePerSecond: 40, burst: 80 } });
  t.after(() => s.close());
  const c = await connectClient(s.port);
  for (let i = 0; i < 2000; i++) c.socket.emit('AppInfo', '{"S":null}');
  const other = await connectClient(s.port);
  other.send('AppInfo', '{"S":null}');
  await other.next('AppInfo');
  await until(() => s.logged(/drop \S+ AppInfo: rate limit \(1\d{3} dropped\)/));
  assert.ok(c.all('AppInfo').length <= 200, `answered ${c.all('AppInfo').length} of 2000`);
  // Nested as deep as fits in one request.
  other.socket.emit('VerifyUser', '['.repeat(30_000) + ']'.repeat(30_000));
  other.socket.emit('VerifyUser', '{"a":'.repeat(12_000) + '1' + '}'.repeat(12_000));
  const big = await connectClient(s.port);
  const closed = new Promise((r) => big.socket.once('disconnect', r));
  big.socket.emit('WriteMessage', 'x'.repeat(300_000));
  await closed;
  assert.equal((await other.request('AppInfo', '{"S":null}')).data.Version, '1.0.0');
  assert.ok(s.logged(/refuse \S+ VerifyUser: payload is not a JSON object/));
  for (const x of [c, other, big]) x.close();
});

test('request decoding and the rate limiter', () => {
  const cases = [
    [[], { record: {} }],
    [['{"S":null}'], { record: { S: null } }],
    [[{ S: 1 }], { record: { S: 1 } }],
    [['  '], { record: {} }],
    [['not json'], { error: 'payload is not JSON' }],
    [['[1]'], { error: 'payload is not a JSON object' }],
    [['"text"'], { error: 'payload is not a JSON object' }],
    [[42], { error: 'payload is not a JSON text' }],
    [['x'.repeat(70_000)], { error: 'payload too large' }],
  ];
  for (const [args, want] of cases) assert.deepEqual(decodeRecord(args, 64 * 1024), want, JSON.stringify(args).slice(0, 40));
  let now = 0;
  const lim = createRateLimiter({ ratePerSecond: 10, burst: 3, now: () => now });
  assert.deepEqual([lim.take(), lim.take(), lim.take(), lim.take()], [true, true, true, false]);
  now += 100;
  assert.deepEqual([lim.take(), lim.take()], [true, false]);
});

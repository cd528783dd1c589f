// The game server as a cluster: real PostgreSQL, Redis, three server processes and HAProxy
// (testkit/cluster.js), each test bounded in time.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startCluster } from '../testkit/cluster.js';
import { connectClient } from '../testkit/client.js';
import { testStore } from '../testkit/store.js';
import pg from 'pg';
import { createGameServer } from '../src/app.js';
import { createLogger } from '../src/log.js';
import { createSharedLimits } from '../src/cluster/shared_limits.js';
import { createBuckets } from '../src/util/buckets.js';

const KEEPALIVE_MS = 200;
// The cluster always runs on PostgreSQL: the suite's second run (FELT_TEST_STORE) need not repeat it.
const skip = testStore !== 'sqlite' && 'the cluster runs on PostgreSQL in the first run already';
let cluster;

before(async () => {
  if (skip) return;
  // A bot at each table opened at start, and a fast pace, so that a hand starts as soon as a person sits.
  // Transfers without a rate: the Redis restart test sends them as fast as it can until a notice comes.
  cluster = await startCluster(3, { args: ['--bots', '1', '--pace-scale', '0.05', '--keepalive-ms', String(KEEPALIVE_MS), '--transfers-per-minute', '0'] });
});
after(async () => {
  await cluster?.stop();
});

/** Signs up through the balancer; { c, me, node } with the process that holds the socket. */
async function signedIn(email) {
  const c = await connectClient(cluster.port);
  const r = await c.request('UserRegister', { Name: '', Email: email, Password: 'cluster password', Avatar: 0, Login: null }, 'VerifyUser');
  assert.equal(r.data.Status, 'yes', email);
  const node = cluster.nodes.find((n) => new RegExp(`sign-in ${c.socket.id} account ${r.data.Id}\\b`).test(n.output));
  return { c, me: r.data, node };
}

/** The first table the process opened at this stake (every lobby may offer any process's). */
function tableOf(node, stake = 10_000_000) {
  const m = new RegExp(`room (\\d+) opened at ${stake} `).exec(node.output);
  assert.ok(m, `${node.id} opened a table at ${stake}`);
  return Number(m[1]);
}

async function sql(text, ...params) {
  const client = new pg.Client({ connectionString: cluster.pg.url });
  await client.connect();
  try {
    return (await client.query(text, params)).rows;
  } finally {
    await client.end();
  }
}

test('HAProxy spreads players over the processes, and each socket gets one keep-alive per period', { timeout: 30_000, skip }, async () => {
  const clients = [];
  for (let i = 0; i < 3; i++) {
    const c = await connectClient(cluster.port);
    await c.request('AppInfo', '{"S":null}');
    clients.push(c);
  }
  // leastconn: with one connection each so far, the three went to three processes.
  const holders = cluster.nodes.filter((n) => /connect \S+ from 127\.0\.0\.1/.test(n.output));
  assert.equal(holders.length, 3, 'one socket on each process');
  const since = clients.map((c) => c.events.length);
  const started = Date.now();
  await new Promise((r) => setTimeout(r, 6 * KEEPALIVE_MS));
  const periods = (Date.now() - started) / KEEPALIVE_MS;
  for (const [i, c] of clients.entries()) {
    const n = c.all('ContinueSockets', since[i]).length;
    // A keep-alive sent to the whole cluster would arrive three times a period.
    assert.ok(n >= 1 && n <= periods + 1, `${n} keep-alives in ${periods.toFixed(1)} periods`);
    c.close();
  }
});

test('a chip transfer between players on two processes: both are told, every chip kept', { timeout: 30_000, skip }, async () => {
  const A = await signedIn('cluster-a@example.org');
  const B = await signedIn('cluster-b@example.org');
  assert.ok(A.node && B.node && A.node !== B.node, `on ${A.node?.id} and ${B.node?.id}`);
  await sql('INSERT INTO friends (a, b, since) VALUES ($1, $2, 0)', Math.min(A.me.Id, B.me.Id), Math.max(A.me.Id, B.me.Id));
  const pushed = B.c.next('TransferReceived');
  const reply = await A.c.request('TransferChips', { Id: String(A.me.Id), To: String(B.me.Id), Amount: '2500000', RequestId: 'x1' }, 'TransferChips');
  assert.equal(reply.data.RequestId, 'x1');
  assert.deepEqual((await pushed).data, { From: A.me.Name, Amount: 2_500_000 }, 'told on the other process');
  const seen = async (x) => (await x.c.request('UpdatePlayerData', { S: String(x.me.Id) })).data.Chips;
  assert.deepEqual([await seen(A), await seen(B)], [47_500_000, 52_500_000]);
  for (const x of [A, B]) x.c.close();
});

test('room and bot identifiers are unique across the processes', { timeout: 30_000, skip }, async () => {
  // Each process opens a table per stake with bots at start (--bots 2 below), each named in its log.
  const extra = await cluster.startNode({ id: 'node4', args: ['--bots', '2'] });
  const extra2 = await cluster.startNode({ id: 'node5', args: ['--bots', '2'] });
  try {
    const rooms = [extra, extra2].flatMap((n) => [...n.output.matchAll(/room (\d+) opened at \d+ /g)].map((m) => m[1]));
    assert.equal(rooms.length, 12);
    assert.equal(new Set(rooms).size, 12, `room ids ${rooms.join(' ')}`);
    const bots = [extra, extra2].flatMap((n) => [...n.output.matchAll(/room \d+ opened at \d+ with 2 bots \((\d+) (\d+)\)/g)].flatMap((m) => [m[1], m[2]]));
    assert.equal(bots.length, 24, 'two bots at each table');
    assert.equal(new Set(bots).size, 24, `bot ids ${bots.join(' ')}`);
  } finally {
    for (const n of [extra, extra2]) n.child.kill('SIGTERM');
    await Promise.all([extra.exited, extra2.exited]);
  }
});

test('one account on two processes racing for two tables sits at one; its chips at stake hold on every process', { timeout: 30_000, skip }, async () => {
  const [n1, n2, n3] = cluster.nodes;
  const on = async (node) => {
    const c = await connectClient(node.port);
    await c.request('AppInfo', '{"S":null}');
    return c;
  };
  const a1 = await on(n1);
  const made = await a1.request('UserRegister', { Name: '', Email: 'racer@example.org', Password: 'cluster password', Avatar: 0, Login: null }, 'VerifyUser');
  const me = made.data;
  const a2 = await on(n2);
  assert.equal((await a2.request('VerifyUser', { Email: me.Email, Password: made.data.Password })).data.Status, 'yes');
  // A table of each process, each asked for on its own process.
  const [r1, r2] = [tableOf(n1), tableOf(n2)];
  const enter = async (c, room) => {
    const check = await c.request('CheckSeatRoom', { Room: String(room) });
    if (check.data.Status !== 'yes') return 'no seat';
    await c.request('StartGame', '{}');
    await c.request('Room', { StartBet: '10000000', Room: String(room) }, 'RoomConnected');
    const since = c.events.length;
    c.send('PlayerJoin', { Name: me.Name, Room: String(room), Chips: String(me.Chips), Bjp: '0', Jp: '0', Avatar: 0, Frame: 0, Level: '0', Vip: '', Id: String(me.Id) });
    const answer = await Promise.race([c.next('YOU', () => true, 5000, { since }), c.next('RoomFull', () => true, 5000, { since })]);
    return answer.name;
  };
  const results = await Promise.all([enter(a1, r1), enter(a2, r2)]);
  assert.equal(results.filter((x) => x === 'YOU').length, 1, `one seat: ${results.join(', ')}`);
  const [seated, other] = results[0] === 'YOU' ? [a1, a2] : [a2, a1];

  // A friend on the third process; the hand starts against the bot.
  const f = await on(n3);
  const friend = (await f.request('UserRegister', { Name: '', Email: 'racer-friend@example.org', Password: 'cluster password', Avatar: 0, Login: null }, 'VerifyUser')).data;
  await sql('INSERT INTO friends (a, b, since) VALUES ($1, $2, 0)', Math.min(me.Id, friend.Id), Math.max(me.Id, friend.Id));
  await seated.next('PassCard', () => true, 10_000);
  const transfer = await other.request('TransferChips', { Id: String(me.Id), To: String(friend.Id), Amount: '1000' }, 'Refused');
  assert.equal(transfer.data.Reason, 'transfer-at-stake', 'refused on a process that does not hold the table');
  const [row] = await sql('SELECT (SELECT chips FROM accounts WHERE id = $1) AS chips, (SELECT at_stake FROM seats WHERE account_id = $1) AS at_stake', me.Id);
  assert.equal(Number(row.at_stake), Number(row.chips), 'the whole balance is at stake while the hand runs');
  for (const c of [a1, a2, f]) c.close();
});

test('after a Redis restart the sharded subscriptions come back: the notice of a transfer reaches the other process again', { timeout: 30_000, skip }, async (t) => {
  const A = await signedIn('redis-a@example.org');
  const B = await signedIn('redis-b@example.org');
  assert.notEqual(A.node, B.node);
  await sql('INSERT INTO friends (a, b, since) VALUES ($1, $2, 0)', Math.min(A.me.Id, B.me.Id), Math.max(A.me.Id, B.me.Id));
  await cluster.redis.restart();
  const restarted = Date.now();
  // Transfers go through at once (the store does not need Redis); their notices come once
  // the receiver's process has subscribed again. Every transfer is booked exactly once.
  let sent = 0;
  let noticed = false;
  while (!noticed && Date.now() - restarted < 15_000) {
    const since = B.c.events.length;
    await A.c.request('TransferChips', { Id: String(A.me.Id), To: String(B.me.Id), Amount: '1000', RequestId: `after-restart-${++sent}` }, 'TransferChips');
    noticed = await B.c.next('TransferReceived', () => true, 500, { since }).then(() => true, () => false);
  }
  assert.ok(noticed, `a notice arrived after ${sent} transfers`);
  t.diagnostic(`notices resumed ${Date.now() - restarted} ms after the Redis restart`);
  const [row] = await sql('SELECT (SELECT chips FROM accounts WHERE id = $1) AS a, (SELECT chips FROM accounts WHERE id = $2) AS b', A.me.Id, B.me.Id);
  assert.deepEqual([Number(row.a), Number(row.b)], [50_000_000 - 1000 * sent, 50_000_000 + 1000 * sent]);
  for (const x of [A, B]) x.c.close();
});

test('wrong passwords spread over the three processes are throttled as if sent to one', { timeout: 60_000, skip }, async () => {
  const made = await signedIn('guessed@example.org');
  made.c.close();
  // Eleven guesses from one address, each on a new connection to the next process.
  const answers = [];
  for (let i = 0; i < 11; i++) {
    const node = cluster.nodes[i % 3];
    const c = await connectClient(node.port);
    const since = c.events.length;
    const r = await c.request('VerifyUser', { Email: 'GUESSED@example.org', Password: `wrong guess ${i}` });
    answers.push([r.data.Status, c.all('Refused', since).map((e) => e.data.Reason).join()]);
    c.close();
  }
  assert.deepEqual(answers.slice(0, 10), new Array(10).fill(['no', '']), 'ten wrong guesses are checked');
  assert.deepEqual(answers[10], ['no', 'sign-in-throttled'], 'the eleventh is refused, on whichever process');
  // Even the right password now waits out the cooling-off, on every process.
  const c = await connectClient(cluster.nodes[1].port);
  assert.equal((await c.request('VerifyUser', { Email: 'guessed@example.org', Password: 'cluster password' })).data.Status, 'no');
  c.close();
});

test('one account on two processes is held to one message rate and one purchase rate', { timeout: 30_000, skip }, async () => {
  const A = await signedIn('rates-a@example.org');
  const friend = await signedIn('rates-b@example.org');
  await sql('INSERT INTO friends (a, b, since) VALUES ($1, $2, 0)', Math.min(A.me.Id, friend.me.Id), Math.max(A.me.Id, friend.me.Id));
  const other = cluster.nodes.find((n) => n !== A.node);
  const A2 = await connectClient(other.port);
  assert.equal((await A2.request('VerifyUser', { Email: A.me.Email, Password: 'cluster password' })).data.Status, 'yes');
  const sockets = [A.c, A2];
  const id = String(A.me.Id);
  const cases = [
    // what, the request, how many go through at once (the burst or the window), the refusal
    ['message', (i) => ['WriteMessage', { IdValue: id, IdValue2: String(friend.me.Id), Message: `line ${i}` }, 'GetMessage'], 5, 'message-rate'],
    ['purchase', () => ['PurchaseAvatar', { Id: id, Avatar: 3 }, 'PurchaseAvatar'], 20, 'purchase-rate'],
  ];
  for (const [what, request, allowed, reason] of cases) {
    // One more than allowed, sent at once, half on each process.
    const since = sockets.map((c) => c.events.length);
    for (let i = 0; i <= allowed; i++) sockets[i % 2].send(...request(i).slice(0, 2));
    for (const c of sockets) await c.request('AppInfo', '{"S":null}');
    const refusals = sockets.flatMap((c, k) => c.all('Refused', since[k]).map((e) => e.data.Reason));
    assert.deepEqual(refusals, [reason], `${what}: counted across both processes`);
  }
  for (const c of [...sockets, friend.c]) c.close();
});

test('the cap on a network\'s open connections counts them on every process', { timeout: 40_000, skip }, async () => {
  const from = { localAddress: '127.0.9.1' };
  const answered = async (c) => (await Promise.race([c.request('AppInfo', '{"S":null}').then(() => 'in'), c.next('Refused', (d) => d.Event === 'connect').then((e) => e.data.Reason)]));
  const open = [];
  for (let i = 0; i < 64; i++) open.push(await connectClient(cluster.nodes[i % 3].port, from));
  assert.deepEqual(new Set(await Promise.all(open.map(answered))), new Set(['in']), 'the cap\'s 64, spread over three processes');
  // The 65th is refused on a process that holds only a third of them.
  const over = await connectClient(cluster.nodes[0].port, from);
  assert.equal(await answered(over), 'connections');
  over.close();
  // One closed on a process makes room on another.
  open.shift().close();
  let again = null;
  for (let i = 0; i < 20 && again === null; i++) {
    const c = await connectClient(cluster.nodes[2].port, from);
    if ((await answered(c)) === 'in') again = c;
    else {
      c.close();
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  assert.ok(again, 'a place came free');
  for (const c of [...open, again]) c.close();
});

/**
 * Two processes of the cluster run in this test (its PostgreSQL and Redis), with options the
 * cluster's own do not have; a client connects to either, from the network it names.
 */
async function twoInTest(t, options) {
  const servers = [];
  for (const nodeId of ['in-test-a', 'in-test-b']) {
    const server = await createGameServer({
      port: 0, storeUrl: cluster.pg.url, adapterUrl: cluster.redis.url, nodeId: `${nodeId}-${process.pid}`, keepaliveMs: 0, bots: 0,
      trustProxy: ['127.0.0.1'], log: createLogger({ level: 'silent' }), ...options,
    });
    servers.push({ server, port: (await server.listen()).port });
  }
  const clients = [];
  t.after(async () => {
    for (const c of clients) c.close();
    for (const x of servers) await x.server.close();
  });
  return {
    async connect(k, network = null) {
      const c = await connectClient(servers[k].port, network ? { headers: { 'x-forwarded-for': network } } : {});
      clients.push(c);
      return c;
    },
  };
}

test('guesses at one account from many networks wait its delay on every process, but not on its home network', { timeout: 30_000, skip }, async (t) => {
  // Three free failures, then a minute's delay: no guess of this test outlives it.
  const two = await twoInTest(t, { accountFreeGuesses: 3, throttle: { accountDelayMs: 60_000 } });
  const email = 'spread-guesses@example.org';
  const made = await two.connect(0);
  assert.equal((await made.request('UserRegister', { Name: '', Email: email, Password: 'cluster password', Avatar: 0, Login: null }, 'VerifyUser')).data.Status, 'yes');
  const verify = async (k, network, password) => {
    const c = await two.connect(k, network);
    const since = c.events.length;
    const r = await c.request('VerifyUser', { Email: email, Password: password });
    return [r.data.Status, c.all('Refused', since).map((e) => e.data.Reason).join()];
  };
  const answers = [];
  for (let i = 0; i < 3; i++) answers.push(await verify(i % 2, `10.9.${i}.1`, `wrong guess ${i}`));
  assert.deepEqual(answers, new Array(3).fill(['no', '']), 'three guesses from three networks over both processes are checked');
  assert.deepEqual(await verify(1, '10.9.3.1', 'cluster password'), ['no', 'sign-in-throttled'], 'the right password from a fourth network waits, on the other process');
  assert.deepEqual(await verify(1, null, 'cluster password'), ['yes', ''], 'the owner signs in from the network it signed up from, on the other process');
});

test('one account on two processes is held to one transfer rate', { timeout: 30_000, skip }, async (t) => {
  const two = await twoInTest(t, { transfersPerMinute: 30 });
  const A = await two.connect(0);
  const me = (await A.request('UserRegister', { Name: '', Email: 'transfer-rate-a@example.org', Password: 'cluster password', Avatar: 0, Login: null }, 'VerifyUser')).data;
  const B = await two.connect(1);
  const friend = (await B.request('UserRegister', { Name: '', Email: 'transfer-rate-b@example.org', Password: 'cluster password', Avatar: 0, Login: null }, 'VerifyUser')).data;
  await sql('INSERT INTO friends (a, b, since) VALUES ($1, $2, 0)', Math.min(me.Id, friend.Id), Math.max(me.Id, friend.Id));
  const A2 = await two.connect(1);
  assert.equal((await A2.request('VerifyUser', { Email: me.Email, Password: 'cluster password' })).data.Status, 'yes');
  // Eleven at once, one more than the burst of ten, spread over both processes.
  const sockets = [A, A2];
  for (let i = 0; i <= 10; i++) sockets[i % 2].send('TransferChips', { Id: String(me.Id), To: String(friend.Id), Amount: '1000', RequestId: `rate-${i}` });
  for (const c of sockets) await c.request('AppInfo', '{"S":null}');
  assert.deepEqual(sockets.flatMap((c) => c.all('Refused').map((e) => e.data.Reason)), ['transfer-rate'], 'counted across both processes');
  const [row] = await sql('SELECT chips FROM accounts WHERE id = $1', me.Id);
  assert.equal(Number(row.chips), 50_000_000 - 10 * 1000, 'ten booked');
});

test('while Redis cannot count, a transfer is counted by its process instead of refused', async () => {
  const lines = [];
  let now = 0;
  const down = { eval: async () => { throw new Error('Connection is closed.'); } };
  const shared = createSharedLimits(down, { now: () => now, log: createLogger({ level: 'debug', sink: (l) => lines.push(l) }) });
  const local = createBuckets({ now: () => now, ratePerSecond: 0.5, burst: 2 });
  const take = () => shared.takeOr('transfer:7', { ratePerSecond: 0.5, burst: 2 }, () => local.take(7));
  assert.deepEqual([await take(), await take(), await take()], [true, true, false], "the process's own bucket");
  now += 2000;
  assert.equal(await take(), true, 'refilled at the rate');
  assert.equal(lines.filter((l) => /rate transfer:7 not counted in Redis \(Connection is closed\.\): counted by this process/.test(l)).length, 2, 'logged once a second');
});

/** A player signed up on that process, seated at its 10M table, in a running hand there. */
async function inHandOn(node, email) {
  const c = await connectClient(node.port);
  const me = (await c.request('UserRegister', { Name: '', Email: email, Password: 'cluster password', Avatar: 0, Login: null }, 'VerifyUser')).data;
  const room = tableOf(node);
  assert.equal((await c.request('CheckSeatRoom', { Room: String(room) })).data.Status, 'yes');
  await c.request('StartGame', '{}');
  await c.request('Room', { StartBet: '10000000', Room: String(room) }, 'RoomConnected');
  c.send('PlayerJoin', { Name: me.Name, Room: String(room), Chips: String(me.Chips), Bjp: '0', Jp: '0', Avatar: 0, Frame: 0, Level: '0', Vip: '', Id: String(me.Id) });
  await c.next('PassCard', () => true, 10_000);
  const [row] = await sql('SELECT at_stake FROM seats WHERE account_id = $1', me.Id);
  assert.equal(Number(row.at_stake), 50_000_000, 'at stake while the hand runs');
  return { c, me, room };
}

/** Polls the store until the account's seat is gone; how long that took, in ms. */
async function seatFreed(accountId, withinMs) {
  const started = Date.now();
  while (Date.now() - started < withinMs) {
    if ((await sql('SELECT 1 FROM seats WHERE account_id = $1', accountId)).length === 0) return Date.now() - started;
    await new Promise((r) => setTimeout(r, 50));
  }
  assert.fail(`the seat of ${accountId} was still held after ${withinMs} ms`);
}

test('an owner killed mid-hand: a peer frees its seats, the hand is void, the player sits elsewhere', { timeout: 30_000, skip }, async (t) => {
  const owner = await cluster.startNode({ id: 'node6' });
  t.after(() => owner.child.kill('SIGKILL'));
  const { c, me } = await inHandOn(owner, 'killed-owner@example.org');
  owner.child.kill('SIGKILL');
  await owner.exited;
  t.diagnostic(`seat freed ${await seatFreed(me.Id, 4000)} ms after the owner's SIGKILL`);
  const [acc] = await sql('SELECT chips, hands_played FROM accounts WHERE id = $1', me.Id);
  assert.deepEqual([Number(acc.chips), Number(acc.hands_played)], [50_000_000, 0], 'the pre-hand balance, nothing booked');
  assert.ok(cluster.nodes.some((n) => /node node6 epoch \d+ is gone \(its lock is free\)/.test(n.output)), 'a peer says so in its log');
  c.close();
  // Its tables left the registry with it; each lobby reads the registry again within 0.3 s.
  assert.deepEqual(await sql("SELECT id FROM tables WHERE node_id = 'node6'"), []);
  await new Promise((r) => setTimeout(r, 700));
  // Back through the balancer, the player is offered a live table, not its old one, and takes
  // a seat there.
  const again = await connectClient(cluster.port);
  assert.equal((await again.request('VerifyUser', { Email: me.Email, Password: 'cluster password' })).data.Status, 'yes');
  const room = (await again.request('GetDocuments', { One: 'yes', FValue: '10000000', Room: null, StartBet: null }, 'GetDocuments2')).data.Id;
  assert.notEqual(room, tableOf(owner));
  assert.equal((await again.request('CheckSeatRoom', { Room: String(room) })).data.Status, 'yes');
  again.close();
});

test('an owner frozen past its lease and woken: it books nothing, stops itself, and every chip is kept', { timeout: 30_000, skip }, async (t) => {
  const owner = await cluster.startNode({ id: 'node7' });
  t.after(() => owner.child.kill('SIGKILL'));
  const { c, me } = await inHandOn(owner, 'frozen-owner@example.org');
  owner.child.kill('SIGSTOP');
  await seatFreed(me.Id, 6000);
  owner.child.kill('SIGCONT');
  const ended = await Promise.race([owner.exited, new Promise((r) => setTimeout(() => r(null), 10_000))]);
  assert.deepEqual(ended, { code: 1, signal: null }, 'the woken process fenced itself and ended');
  assert.match(owner.output, /node node7 epoch \d+: (declared gone by a peer|its settlement found the epoch raised)/);
  const [acc] = await sql('SELECT chips, hands_played FROM accounts WHERE id = $1', me.Id);
  assert.deepEqual([Number(acc.chips), Number(acc.hands_played)], [50_000_000, 0], 'its late booking was refused');
  c.close();
});

test('a hand is booked once per table and hand number, and not at all by an owner whose epoch was raised', { timeout: 30_000, skip }, async () => {
  const lines = [];
  const server = await createGameServer({
    port: 0, storeUrl: cluster.pg.url, adapterUrl: cluster.redis.url, nodeId: 'in-test', keepaliveMs: 0, bots: 0,
    log: createLogger({ level: 'debug', sink: (l) => lines.push(l) }),
  });
  await server.listen();
  try {
    const acc = await server.store.create({ email: 'booked-once@example.org', name: 'Once', passwordHash: null });
    const win = [{ id: acc.id, result: { delta: 1000, won: true, potWon: 2000 } }];
    const chips = async () => (await server.store.byId(acc.id)).chips;
    for (let i = 0; i < 2; i++) await server.bank.settleHand(900_001, 7, win);
    assert.equal(await chips(), 50_000_000 + 1000, 'booked once');
    assert.ok(lines.some((l) => /room 900001: hand 7 was booked already/.test(l)));
    await sql("UPDATE nodes SET epoch = epoch + 1 WHERE id = 'in-test'");
    await assert.rejects(server.bank.settleHand(900_001, 8, win), /no longer the current owner/);
    assert.equal(await chips(), 50_000_000 + 1000, 'the stale owner booked nothing');
    assert.ok(lines.some((l) => /ERROR node in-test epoch \d+: its settlement found the epoch raised/.test(l)), 'and said so');
  } finally {
    await server.close();
  }
});

test('PostgreSQL restarting: no process stops or is declared gone, and the store serves again', { timeout: 60_000, skip }, async () => {
  const A = await signedIn('pg-restart-a@example.org');
  const B = await signedIn('pg-restart-b@example.org');
  await sql('INSERT INTO friends (a, b, since) VALUES ($1, $2, 0)', Math.min(A.me.Id, B.me.Id), Math.max(A.me.Id, B.me.Id));
  const marks = cluster.nodes.map((n) => n.output.length);
  await cluster.pg.restart();
  // Until every process has been back in touch for a while, nobody judges anybody.
  await new Promise((r) => setTimeout(r, 4000));
  for (const [i, n] of cluster.nodes.entries()) {
    assert.equal(n.child.exitCode, null, `${n.id} still runs`);
    assert.doesNotMatch(n.output.slice(marks[i]), / node node\d+ epoch \d+ is gone | stopping this process's tables/, `${n.id} judged no process of the cluster gone and was not fenced`);
  }
  const reply = await A.c.request('TransferChips', { Id: String(A.me.Id), To: String(B.me.Id), Amount: '777', RequestId: 'after-pg' }, 'TransferChips');
  assert.equal(reply.data.RequestId, 'after-pg');
  const [row] = await sql('SELECT chips FROM accounts WHERE id = $1', B.me.Id);
  assert.equal(Number(row.chips), 50_000_777);
  for (const x of [A, B]) x.c.close();
});

/** Takes a seat at the table through this client (whichever process holds its socket); the seat. */
async function seatAt(c, me, room, { rejoin = false } = {}) {
  const check = await c.request('CheckSeatRoom', { Room: String(room), ...(rejoin ? { Rejoin: 'yes' } : {}) });
  assert.equal(check.data.Status, 'yes', `a seat at room ${room}`);
  await c.request('StartGame', '{}');
  await c.request('Room', { StartBet: '10000000', Room: String(room) }, 'RoomConnected');
  const since = c.events.length;
  c.send('PlayerJoin', { Name: me.Name, Room: String(room), Chips: String(me.Chips), Bjp: '0', Jp: '0', Avatar: 0, Frame: 0, Level: '0', Vip: '', Id: String(me.Id) });
  return (await c.next('YOU', () => true, 5000, { since })).data.Seat;
}

/** Stands up and goes, leaving the table's seats to the tests after it. */
async function leaveTable(p, room) {
  await p.c.request('PlayerLeave', { Id: String(p.me.Id), Room: String(room) }, 'PlayerLeave', (d) => d.Seat === p.seat);
  p.c.close();
}

/** Whether a "PassCard" deck shows this seat its own two cards and nothing else. */
const ownCardsOnly = (d, seat) => d.Shuffle.split(',').every((v, i) => (i === seat || i === seat + 5 ? v !== '-1' : v === '-1'));

/** Checks or calls whenever it is the player's turn; `hold(data)` may return a promise to wait for first. */
function callingStation(p, room, hold = () => null) {
  p.c.socket.onAny(async (name, data) => {
    if (name !== 'StartPlay' || data.CurrPlay !== p.seat) return;
    await hold(data);
    p.c.send(data.MaxBet > 0 ? 'BET' : 'CHECK', { ID: String(p.me.Id), Room: String(room) });
  });
}

test('a table on one process, its players on the two others: a whole hand, each sees only their own cards, forged and out-of-turn actions refused', { timeout: 40_000, skip }, async () => {
  const [n1, n2, owner] = cluster.nodes;
  const room = tableOf(owner);
  const players = [];
  for (const node of [n1, n2]) {
    const c = await connectClient(node.port);
    const me = (await c.request('UserRegister', { Name: '', Email: `remote-${node.id}@example.org`, Password: 'cluster password', Avatar: 0, Login: null }, 'VerifyUser')).data;
    players.push({ c, me, node });
  }
  const [p0, p1] = players;
  p0.seat = await seatAt(p0.c, p0.me, room);
  p1.seat = await seatAt(p1.c, p1.me, room);
  // Cards are dealt as a hand starts: p0's next deck is of the first hand p1 can be dealt into.
  const p1Seated = p0.c.events.length;

  // Another player's action is refused before any table sees it.
  const forged = await p0.c.request('FOLD', { ID: String(p1.me.Id), Room: String(room) }, 'Refused');
  assert.equal(forged.data.Reason, 'identity');

  // The first hand both are dealt into: at p1's first turn in it, p0 checks out of turn
  // (its forwarded request is handled once its AppInfo after it is answered); p1 acts after.
  let dealt = false;
  let probe = null;
  callingStation(p0, room);
  callingStation(p1, room, () => {
    if (!dealt) return null;
    probe ??= (async () => {
      p0.c.send('CHECK', { ID: String(p0.me.Id), Room: String(room) });
      await p0.c.request('AppInfo', '{"S":null}');
    })();
    return probe;
  });
  const deal1 = await p1.c.next('PassCard', (d) => d.Shuffle.split(',')[p1.seat] !== '-1', 15_000);
  dealt = true;
  const from1 = p1.c.events.indexOf(deal1);
  const deal0 = await p0.c.next('PassCard', () => true, 5000, { since: p1Seated });
  const from0 = p0.c.events.indexOf(deal0);
  assert.ok(ownCardsOnly(deal0.data, p0.seat) && ownCardsOnly(deal1.data, p1.seat), 'each deck shows its recipient their own two cards only');
  const end1 = await p1.c.next('Reset', () => true, 20_000, { since: from1 });
  const end0 = await p0.c.next('Reset', () => true, 5000, { since: from0 });
  assert.ok(probe, 'p1 had a turn in the hand');
  assert.match(owner.output, new RegExp(`refuse ${p0.c.socket.id} CHECK: not this player's turn`), 'the owner refused the action out of turn');
  assert.ok(!p0.c.events.slice(from0).some((e) => e.name === 'FOLD' && e.data.Seat === p1.seat), 'the forged fold was never played');

  // Booked by the owner, as each player last saw its own stack.
  const [a, b] = await Promise.all(players.map((p) => sql('SELECT chips, hands_played FROM accounts WHERE id = $1', p.me.Id).then((r) => r[0])));
  for (const [p, acc, end] of [[p0, a, end0], [p1, b, end1]]) {
    const shown = p.c.events.slice(0, p.c.events.indexOf(end)).findLast((e) => e.data?.Seat === p.seat && typeof e.data.Chips === 'number');
    assert.equal(Number(acc.chips), shown.data.Chips, `${p.node.id}'s player is booked what it was shown`);
    assert.ok(Number(acc.hands_played) >= 1);
  }
  const booked = await sql('SELECT DISTINCT node_id FROM hands_booked WHERE table_id = $1', room);
  assert.deepEqual(booked.map((r) => r.node_id), [owner.id], 'every hand of the table booked by its owner');
  for (const p of players) await leaveTable(p, room);
});

test('Redis restarting mid-hand: the table reaches its player on another process again, shows it the table afresh, and lets go of a socket that closed meanwhile', { timeout: 40_000, skip }, async () => {
  const [n1, n2, owner] = cluster.nodes;
  const room = tableOf(owner);
  const players = [];
  for (const [node, email] of [[n1, 'redis-mid-hand@example.org'], [n2, 'redis-gone@example.org']]) {
    const c = await connectClient(node.port);
    const p = { c, me: (await c.request('UserRegister', { Name: '', Email: email, Password: 'cluster password', Avatar: 0, Login: null }, 'VerifyUser')).data };
    p.seat = await seatAt(c, p.me, room);
    callingStation(p, room);
    players.push(p);
  }
  const [p, leaver] = players;
  await p.c.next('PassCard', (d) => ownCardsOnly(d, p.seat), 10_000);
  const before = p.c.events.length;
  await cluster.redis.halt();
  // Its process cannot tell the owner that this socket closed.
  leaver.c.close();
  await new Promise((r) => setTimeout(r, 300));
  await cluster.redis.start();
  // What was sent meanwhile is lost: the player is shown its seat and the table again.
  const you = await p.c.next('YOU', () => true, 10_000, { since: before });
  assert.equal(you.data.Seat, p.seat);
  assert.match(n1.output, new RegExp(`tables at ${owner.id} asked to resend what their players here missed`));
  // And the table's records flow again: a deck (resent, or the next hand's) reaches it.
  await p.c.next('PassCard', (d) => ownCardsOnly(d, p.seat), 15_000, { since: p.c.events.indexOf(you) });
  // The owner learns which sockets are still there: the leaver's seat is held as a dropped one.
  const dropped = new RegExp(`room ${room}: seat ${leaver.seat} \\(human ${leaver.me.Id}\\) lost its socket`);
  for (let i = 0; i < 30 && !dropped.test(owner.output); i++) await new Promise((r) => setTimeout(r, 100));
  assert.match(owner.output, dropped);
  await leaveTable(p, room);
});

test('the process holding a seated player\'s socket killed: the client comes back through HAProxy, signs in with its token and takes its seat again', { timeout: 40_000, skip }, async () => {
  const owner = cluster.nodes[2];
  const room = tableOf(owner);
  // Through the balancer, onto a process that does not own the table.
  let P = null;
  for (let i = 0; i < 3 && !P; i++) {
    const x = await signedIn(`gateway-kill-${i}@example.org`);
    if (x.node !== owner) P = x;
    else x.c.close();
  }
  assert.ok(P, 'a socket on a process other than the owner');
  const gateway = P.node;
  P.seat = await seatAt(P.c, P.me, room);
  callingStation(P, room);
  await P.c.next('PassCard', (d) => ownCardsOnly(d, P.seat), 10_000);
  gateway.child.kill('SIGKILL');
  await gateway.exited;
  try {
    // The client finds its socket gone and connects again through the balancer, as it does.
    let again = null;
    const started = Date.now();
    while (!again && Date.now() - started < 10_000) {
      again = await connectClient(cluster.port).catch(() => null);
      if (!again) await new Promise((r) => setTimeout(r, 200));
    }
    assert.ok(again, 'connected again through the balancer');
    const signIn = await again.request('VerifyUser', { Email: P.me.Email, Password: P.me.Password });
    assert.equal(signIn.data.Status, 'yes', 'signed in with its session token');
    const back = cluster.nodes.find((n) => n.output.includes(`sign-in ${again.socket.id} `));
    assert.ok(back && back !== gateway, `on a live process (${back?.id})`);
    const since = again.events.length;
    assert.equal(await seatAt(again, P.me, room, { rejoin: true }), P.seat, 'its own seat, held meanwhile');
    const [row] = await sql('SELECT table_id, node_id FROM seats WHERE account_id = $1', P.me.Id);
    assert.deepEqual([Number(row.table_id), row.node_id], [room, owner.id]);
    // The table goes on with the player on its new socket.
    await again.next('PassCard', (d) => ownCardsOnly(d, P.seat), 15_000, { since });
    again.close();
  } finally {
    // Back under its name and port, so that the balancer has its three processes again.
    cluster.nodes[cluster.nodes.indexOf(gateway)] = await cluster.startNode({ id: gateway.id, port: gateway.port });
  }
});

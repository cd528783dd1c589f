// Attacks from inside the rate limits: sockets that never read, long histories, floods of
// large replies, silent connections, guesses spread over addresses, account lookups.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import net from 'node:net';
import { startTestServer } from '../testkit/server.js';
import { connectClient } from '../testkit/client.js';

const FAST = { ratePerSecond: 1e6, burst: 1e6 };
const befriend = (s, x, y) => s.server.db.run('INSERT INTO friends (a, b, since) VALUES (?, ?, 0) ON CONFLICT DO NOTHING', Math.min(x, y), Math.max(x, y));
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
  // The reply budget off: a socket within its budget may stop reading just the same.
  const s = await startTestServer({ limits: { ...FAST, maxQueuedBytes: 512 * 1024, maxQueuedPackets: 2048, replyBytesPerSecond: 0 } });
  t.after(() => s.close());
  const A = await s.signedIn('reader-a@example.org');
  const B = await s.signedIn('reader-b@example.org');
  await befriend(s, A.me.Id, B.me.Id);
  for (let i = 0; i < 100; i++) await s.server.db.run('INSERT INTO messages (from_id, to_id, body, created_at) VALUES (?, ?, ?, 0)', A.me.Id, B.me.Id, 'x'.repeat(500));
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

test('a socket that reads is not cut for a burst of replies made in one turn', async (t) => {
  // Replies made in one turn wait in Engine.IO's queue behind the WebSocket's last write,
  // even for a client that reads at once: 300 refusals pass a bound of 100 packets.
  const s = await startTestServer({ limits: { ...FAST, maxQueuedPackets: 100, queueGraceMs: 50 } });
  t.after(() => s.close());
  const A = await s.signedIn('burst@example.org');
  for (let i = 0; i < 300; i++) A.c.socket.emit('NoSuchEvent', '{}');
  await A.c.flush();
  assert.ok(await until(() => s.logged(/queue of \S+ back within its bound/)), 'the queue was judged again');
  assert.equal((await A.c.flush()).data.Version, '1.0.0');
  assert.equal(A.c.all('Refused').length, 300);
  assert.ok(!s.logged(/not reading its replies/));
});

test('long histories: the newest page in order, and transfers have a rate of their own', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const A = await s.signedIn('history-a@example.org');
  const B = await s.signedIn('history-b@example.org');
  const C = await s.signedIn('history-c@example.org');
  for (const x of [B, C]) await befriend(s, A.me.Id, x.me.Id);
  const db = s.server.db;
  await db.transaction(async (tx) => {
    for (let i = 1; i <= 5000; i++) await tx.run('INSERT INTO transfers (from_id, to_id, amount, created_at) VALUES (?, ?, ?, 0)', i % 2 ? A.me.Id : C.me.Id, i % 2 ? C.me.Id : A.me.Id, i);
  });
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
  assert.equal(Number((await db.get('SELECT COUNT(*) AS n FROM transfers WHERE to_id = ?', B.me.Id)).n), 11);
});

test('large replies are budgeted per socket and account; a leaderboard is read once for many askers', async (t) => {
  const s = await startTestServer({ limits: { ...FAST, replyBytesPerSecond: 32 * 1024 } });
  t.after(() => s.close());
  const A = await s.signedIn('budget-a@example.org');
  const B = await s.signedIn('budget-b@example.org');
  const sockets = [A.c];
  for (let i = 0; i < 3; i++) {
    const c = await s.client();
    await c.request('VerifyUser', { Email: A.me.Email, Password: A.token });
    sockets.push(c);
  }
  const started = Date.now();
  const ask = JSON.stringify({ Id: String(A.me.Id) });
  for (const c of sockets) for (let i = 0; i < 100; i++) c.socket.emit('LevelReward', ask);
  await Promise.all(sockets.map((c) => c.flush()));
  const seconds = (Date.now() - started) / 1000;
  const rows = sockets.flatMap((c) => c.all('LevelReward'));
  const refused = sockets.flatMap((c) => c.all('Refused')).filter((e) => e.data.Reason === 'reply-budget');
  assert.ok(refused.length > 0, 'the flood is refused past its budget');
  assert.equal(rows.length / 28 + refused.length, 400, 'every request answered: its rows or a refusal');
  // The account's budget: a burst of four seconds' worth plus what the time since allows,
  // and at most one reply more per socket.
  const bytes = rows.reduce((n, e) => n + JSON.stringify(e.data).length, 0);
  assert.ok(bytes < 2 * 32 * 1024 * (4 + seconds) + 4 * 28 * 200, `${bytes} bytes in ${seconds} s`);
  assert.ok(s.logged(/refuse \S+ LevelReward: reply budget of the (socket|account) spent \(\d+ refused\)/));
  const other = await B.c.request('LevelReward', { Id: String(B.me.Id) });
  assert.equal(other.data.Status2, 'yes', 'another account is answered');

  // Many askers of one board within a second are served the same read.
  const top = async () => {
    const since = B.c.events.length;
    B.c.send('ChipsLeader', { LeaderValue: '0' });
    await B.c.flush();
    return B.c.all('ChipsLeader', since).map((e) => [e.data.Id, e.data.Chips]);
  };
  const first = await top();
  await s.server.store.credit(B.me.Id, 7);
  assert.deepEqual(await top(), first, 'the same page within the period');
  await s.advance(1000);
  assert.deepEqual((await top())[0], [B.me.Id, 50_000_007], 'a fresh read after it');
});

test('connections that never speak are counted from accept and cut without a handshake; players still connect', async (t) => {
  const s = await startTestServer({ limits: { ...FAST, connectionsPerAddress: 16, handshakeMs: 300 } });
  t.after(() => s.close());
  const silent = [];
  for (let i = 0; i < 100; i++) {
    const sock = net.connect({ port: s.port, host: '127.0.0.1', localAddress: `127.0.1.${1 + (i % 50)}` });
    sock.on('error', () => {});
    sock.ended = new Promise((resolve) => sock.once('close', resolve));
    silent.push(sock);
  }
  await Promise.all(silent.map((x) => new Promise((resolve) => (x.connecting ? x.once('connect', resolve).once('close', resolve) : resolve()))));
  const player = await connectClient(s.port);
  t.after(() => player.close());
  assert.equal((await player.request('AppInfo', '{"S":null}')).data.Version, '1.0.0', 'a player connects and is answered meanwhile');
  // Every silent one is closed: the ones past the network's bound at once, the rest at the deadline.
  await Promise.all(silent.map((x) => x.ended));
  assert.ok(await until(() => s.logged(/refuse \d+ connections: more than 24 from one network \(from 127\.0\.1\.0\/24\)/)), 'refused past the bound, logged');
  assert.ok(await until(() => s.logged(/refuse \d+ connections: no handshake within 300 ms/)), 'cut without a handshake, logged');
  const refusals = s.lines.filter((l) => /refuse \d+ connections/.test(l)).length;
  assert.ok(refusals <= 6, `${refusals} log lines for 100 refusals`);
  assert.equal((await player.request('AppInfo', '{"S":null}')).data.Version, '1.0.0', 'and the player is still served');
});

test('the per-address cap counts a network, and keeps the cap of a parallel burst', async (t) => {
  for (const [prefix, kept] of [[24, 10], [32, 20]]) {
    const s = await startTestServer({ limits: { ...FAST, connectionsPerAddress: 10, addressPrefixes: { ipv4: prefix, ipv6: 64 } } });
    // Forty at once from two addresses of one /24.
    const clients = await Promise.all(new Array(40).fill(0).map((_, i) => connectClient(s.port, { localAddress: `127.0.2.${1 + (i % 2)}` }).catch(() => null)));
    await Promise.all(clients.filter(Boolean).map((c) => c.request('AppInfo', '{"S":null}').catch(() => null)));
    const refused = clients.filter((c) => !c || c.all('Refused').some((e) => e.data.Reason === 'connections'));
    assert.equal(40 - refused.length, kept, `prefix /${prefix}: the first ${kept} kept`);
    const other = await connectClient(s.port, { localAddress: '127.0.3.1' });
    assert.equal((await other.request('AppInfo', '{"S":null}')).data.Version, '1.0.0', 'another network connects');
    for (const c of [...clients, other]) c?.close();
    await s.close();
  }
});

test('guesses at one account spread over forty networks meet a growing delay; the owner still signs in', { timeout: 60_000 }, async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const owner = await s.signedIn('guessed@example.org', 'the right one 42');
  const guessers = await Promise.all(new Array(40).fill(0).map((_, i) => connectClient(s.port, { localAddress: `127.0.${10 + i}.1` })));
  t.after(() => guessers.forEach((c) => c.close()));
  const tries = (c, i) => (i === 39 ? [...new Array(9).fill(0).map((_, k) => `wrong ${i}-${k}`), 'the right one 42'] : new Array(10).fill(0).map((_, k) => `wrong ${i}-${k}`));
  const results = await Promise.all(guessers.map(async (c, i) => {
    const out = [];
    for (const password of tries(c, i)) out.push((await c.request('VerifyUser', { Email: owner.me.Email, Password: password })).data.Status);
    return out;
  }));
  const checked = s.lines.filter((l) => /refuse sign-in .* account guessed from many addresses/.test(l)).length;
  assert.equal(results.flat().filter((x) => x === 'yes').length, 0, 'the right password among them did not sign in');
  assert.equal(400 - checked, 10, 'ten guesses checked, the rest refused');
  const refusal = guessers[5].all('Refused').at(-1);
  assert.deepEqual([refusal?.data.Event, refusal?.data.Reason], ['VerifyUser', 'sign-in-throttled']);
  // The owner: by session token from anywhere, by password from a network it used before.
  const elsewhere = await connectClient(s.port, { localAddress: '127.0.99.1' });
  t.after(() => elsewhere.close());
  assert.equal((await elsewhere.request('VerifyUser', { Email: owner.me.Email, Password: owner.token })).data.Status, 'yes');
  const home = await s.client();
  assert.equal((await home.request('VerifyUser', { Email: owner.me.Email, Password: 'the right one 42' })).data.Status, 'yes');
  // A delay, not a lockout: once it has passed the next attempt is checked.
  assert.equal((await guessers[0].request('VerifyUser', { Email: owner.me.Email, Password: 'the right one 42' })).data.Status, 'no');
  s.sched.advance(1000);
  assert.equal((await guessers[1].request('VerifyUser', { Email: owner.me.Email, Password: 'the right one 42' })).data.Status, 'yes');
});

test('registration answers a known and an unknown e-mail alike, and its lookups are throttled', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  await s.signedIn('known@example.org');
  const c = await s.client();
  const answers = async (record) => {
    const since = c.events.length;
    c.send('UserRegister', record);
    const last = (e) => ['AlreadyRegisterd', 'VerifyUser'].includes(e.name) || (e.name === 'Refused' && e.data.Reason === 'register-password');
    await until(() => c.events.slice(since).some(last));
    return c.events.slice(since).filter((e) => e.name !== 'AppInfo').map((e) => [e.name, e.data.Status ?? e.data.Reason ?? '']);
  };
  const cases = [
    ['Google Sign-In without a token', (email) => ({ Name: 'G', Email: email, Password: null, Avatar: 0, Login: 'google' })],
    ['create-account with a short password', (email) => ({ Name: '', Email: email, Password: 'short', Avatar: 0, Login: null })],
  ];
  for (const [label, record] of cases) {
    assert.deepEqual(await answers(record('known@example.org')), await answers(record('unknown@example.org')), label);
  }
  assert.equal(await s.server.store.byEmail('unknown@example.org'), undefined);
  // Saying that an e-mail is taken counts like a guess (the Google lookup above was one):
  // ten in all, then the throttle.
  const taken = { Name: '', Email: 'known@example.org', Password: 'long enough 1', Avatar: 0, Login: null };
  const replies = [];
  for (let i = 0; i < 12; i++) replies.push((await answers(taken)).map(([name, why]) => `${name} ${why}`).join(', '));
  assert.deepEqual(replies, [...new Array(9).fill('AlreadyRegisterd '), ...new Array(3).fill('Refused sign-in-throttled, VerifyUser no')]);
});

test('a referral pays its referrer once the new account has played, once per device and network, a few a day', async (t) => {
  const s = await startTestServer({ referrals: { hands: 3, perDay: 2 } });
  t.after(() => s.close());
  const A = await s.signedIn('referrer-of-many@example.org');
  const guest = async (i, localAddress) => {
    const c = await connectClient(s.port, { localAddress });
    t.after(() => c.close());
    const r = await c.request('UserRegister', { Name: '', Email: `device-${i}@guest.felt`, Password: 'guest password', Avatar: 0, Login: 'guest' }, 'VerifyUser');
    assert.equal((await c.request('Redeem', { Id: String(r.data.Id), Redeem: A.me.Referral_code, RedeemAmt: '1000000000' })).data.Status, 'yes');
    return r.data.Id;
  };
  // Ten throw-away guests from one machine, and four from networks of their own.
  const local = [];
  for (let i = 0; i < 10; i++) local.push(await guest(i, '127.0.50.1'));
  const spread = [];
  for (let i = 0; i < 4; i++) spread.push(await guest(100 + i, `127.0.${60 + i}.1`));
  const rewards = async () => {
    const since = A.c.events.length;
    A.c.send('FriendReward', { Id: String(A.me.Id) });
    await A.c.flush();
    return A.c.all('FriendReward', since).length;
  };
  assert.equal(await rewards(), 0, 'nothing before they have played');
  const played = async (ids, n) => {
    for (const id of ids) await s.server.db.run('UPDATE accounts SET hands_played = ? WHERE id = ?', n, id);
  };
  await played([...local, ...spread], 2);
  assert.equal(await rewards(), 0, 'nor after fewer hands than asked');
  await played([...local, ...spread], 3);
  assert.equal(await rewards(), 2, 'one for the machine, one from another network: the day\'s two');
  s.sched.advance(86_400_000);
  assert.equal(await rewards(), 4, 'the next day two more');
  s.sched.advance(86_400_000);
  assert.equal(await rewards(), 5, 'and the last network; the machine\'s other guests never pay');
  assert.ok(s.logged(/referral of \d+ to \d+ not paid: its device or network was paid for before/));
});

test('player text: whole characters counted after NFC; names without control, direction or invisible characters', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const A = await s.signedIn('texts-a@example.org');
  const B = await s.signedIn('texts-b@example.org');
  await befriend(s, A.me.Id, B.me.Id);
  const emoji = '\u{1F600}';
  // [what, the name sent, the name kept or null for "Refused" name-invalid]
  const names = [
    ['a lone high surrogate', 'Bob\uD800', null],
    ['a lone low surrogate', '\uDC00Bob', null],
    ['a right-to-left override', 'Bob\u202Eexe.gnp', null],
    ['a direction isolate', '\u2067Bob', null],
    ['a zero-width space', 'B\u200Bob', null],
    ['only a Hangul filler', '\u3164', null],
    ['a C1 control', 'Bob\u0085', null],
    ['121 emoji', emoji.repeat(121), null],
    ['120 emoji: 240 UTF-16 units, 120 characters', emoji.repeat(120), emoji.repeat(120)],
    ['120 letters with combining accents, composed', 'e\u0301'.repeat(120), '\u00e9'.repeat(120)],
    ['an emoji family with its joiners', 'Ann \u{1F468}\u200D\u{1F469}\u200D\u{1F467}', 'Ann \u{1F468}\u200D\u{1F469}\u200D\u{1F467}'],
    ['markup, kept as text for the client to draw plainly', '<b>Boss</b>', '<b>Boss</b>'],
  ];
  for (const [what, name, kept] of names) {
    const since = A.c.events.length;
    A.c.send('Update_Name', { Email: A.me.Email, Name: name });
    await A.c.flush();
    const answer = A.c.events.slice(since).find((e) => e.name === 'Update_Name' || e.name === 'Refused');
    if (kept === null) assert.deepEqual([answer?.name, answer?.data.Reason], ['Refused', 'name-invalid'], what);
    else assert.deepEqual([answer?.name, answer?.data.Name, (await s.server.store.byId(A.me.Id)).name], ['Update_Name', kept, kept], what);
  }
  // Chat lines: a lone surrogate is refused and nothing stored; 500 emoji are 500 characters.
  const write = async (Message) => {
    const since = A.c.events.length;
    A.c.send('WriteMessage', { IdValue: String(A.me.Id), IdValue2: String(B.me.Id), Message });
    await A.c.flush();
    return A.c.events.slice(since).find((e) => e.name === 'Refused')?.data.Reason ?? 'stored';
  };
  assert.deepEqual([await write('hi \uD83D'), await write(emoji.repeat(501)), await write(emoji.repeat(500))], ['message-invalid', 'message-length', 'stored']);
  assert.deepEqual((await s.server.db.all('SELECT body FROM messages')).map((r) => r.body), [emoji.repeat(500)]);
});

test('every refused request is answered with "Refused" and a reason', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const A = await s.signedIn('answered@example.org');
  const stranger = await s.client();
  const cases = [
    ['an unknown event', A.c, 'NoSuchEvent', '{}', 'unknown-event'],
    ['not signed in', stranger, 'FriendsPanel', { Id: '1' }, 'not-signed-in'],
    ['a text that is not JSON', A.c, 'FriendsPanel', '{"Id":', 'malformed'],
    ['another account\'s id', A.c, 'FriendsPanel', { Id: String(A.me.Id + 1) }, 'identity'],
    ['a field out of shape', A.c, 'AcceptInvitation', { Id: 'x', To: String(A.me.Id), From: '1' }, 'invalid-request'],
    ['no invitation of that id', A.c, 'AcceptInvitation', { Id: '77', To: String(A.me.Id), From: '1' }, 'invalid-request'],
    ['no such board', A.c, 'ChipsLeader', { LeaderValue: '9' }, 'invalid-request'],
  ];
  for (const [what, c, event, record, reason] of cases) {
    const r = await c.request(event, record, 'Refused');
    assert.deepEqual([r.data.Event, r.data.Reason], [event, reason], what);
  }
});

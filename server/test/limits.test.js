import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startTestServer, enterRoom } from '../testkit/server.js';
import { connectClient } from '../testkit/client.js';
import { testStore } from '../testkit/store.js';
import { openDatabase } from '../src/db/index.js';
import { DEFAULT_CHIP_CEILING } from '../src/accounts/store.js';
import { decodeRecord } from '../src/net/transport.js';
import { jsonInteger, wholeNumber } from '../src/util/validate.js';

const CEILING = DEFAULT_CHIP_CEILING;
const chipsOf = async (s, id) => (await s.server.store.byId(id)).chips;
const setChips = (s, id, chips) => s.server.db.run('UPDATE accounts SET chips = ? WHERE id = ?', chips, id);
const befriend = (s, x, y) => s.server.db.run('INSERT INTO friends (a, b, since) VALUES (?, ?, 0)', Math.min(x, y), Math.max(x, y));

test('balances at the chip ceiling play a hand, with a bot that won past it; the winner is capped there', async (t) => {
  const s = await startTestServer({ bots: 1, seed: 4 });
  t.after(() => s.close());
  const A = await s.signedIn('rich-a@example.org');
  const B = await s.signedIn('rich-b@example.org');
  const ea = await enterRoom(A.c, A.me);
  const eb = await enterRoom(B.c, B.me);
  for (const x of [A, B]) await setChips(s, x.me.Id, CEILING);
  const room = s.server.lobby.get(ea.room);
  room.bots()[0].stack = 2 ** 53 + 2; // more than a double holds exactly
  const seen = { A: 0, B: 0 };
  const allIn = (x, seat, key) => {
    for (; seen[key] < x.c.events.length; seen[key]++) {
      const e = x.c.events[seen[key]];
      if (e.name === 'StartPlay' && e.data.CurrPlay === seat) x.c.send('RAISE', { ID: String(x.me.Id), Room: String(ea.room), Raise: String(e.data.Chips) });
    }
  };
  const since = A.c.events.length;
  for (let i = 0; i < 600 && !A.c.all('Reset', since).length; i++) {
    await s.advance(250, A.c);
    await B.c.flush();
    allIn(A, ea.seat, 'A');
    allIn(B, eb.seat, 'B');
  }
  assert.equal(A.c.all('PassCard', since).length, 1, 'the hand was dealt');
  assert.equal(A.c.all('Reset', since).length, 1, 'and played to its end');
  for (const e of A.c.all('PlayerJoin', since)) assert.ok(e.data.Chips <= CEILING, `seat ${e.data.Seat} sits with ${e.data.Chips}`);
  const after = [await chipsOf(s, A.me.Id), await chipsOf(s, B.me.Id)];
  for (const c of after) assert.ok(Number.isSafeInteger(c) && c >= 0 && c <= CEILING, String(c));
  // With this seed the bot folds and one of the two all-ins wins a pot of twice the ceiling.
  assert.deepEqual([...after].sort((x, y) => x - y), [0, CEILING]);
  assert.ok(s.logged(new RegExp(`account \\d+: ${CEILING} chips won above the chip ceiling are not kept`)));
  assert.equal((await s.server.db.get('SELECT MAX(biggest_pot) AS m FROM accounts')).m <= CEILING, true);
  assert.ok(!s.logged(/ ERROR /), s.lines.filter((l) => / ERROR /.test(l)).join('\n'));
});

test('a credit that would pass the chip ceiling is refused with a reply and changes nothing', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const A = await s.signedIn('near-ceiling@example.org');
  const B = await s.signedIn('friend-of-near@example.org');
  await befriend(s, A.me.Id, B.me.Id);
  await s.server.db.run('UPDATE accounts SET level = 5 WHERE id = ?', A.me.Id);
  const id = String(A.me.Id);
  const cases = [
    ['transfer from a friend', B, 'TransferChips', { Id: String(B.me.Id), To: id, Amount: '1000' }, 'Refused'],
    ['chip purchase', A, 'PurchaseChips', { Id: id, Amount: 1000 }, 'Refused'],
    ['daily reward', A, 'GetDailyReward', { Email: A.me.Email }, 'GetDailyReward'],
    ['ad reward', A, 'SpinnerReward', { ID: id, Amount: 1_000_000, Kind: 'ad' }, 'SpinnerReward'],
    ['redeem code', A, 'Redeem', { Id: id, Redeem: B.me.Referral_code, RedeemAmt: '1000000000' }, 'Refused'],
    ['level reward', A, 'ClaimLevelReward', { Id: id, Level: '5' }, 'Refused'],
  ];
  const counts = async () => (await s.server.db.get(`SELECT (SELECT COUNT(*) FROM transfers) + (SELECT COUNT(*) FROM redeems) + (SELECT COUNT(*) FROM daily_rewards)
    + (SELECT COUNT(*) FROM purchases) + (SELECT COUNT(*) FROM spins WHERE ad_count > 0) + (SELECT COUNT(*) FROM level_rewards WHERE claimed = 1) AS n`)).n;
  for (const [label, sender, event, record, reply] of cases) {
    await setChips(s, A.me.Id, CEILING - 10);
    const before = [await chipsOf(s, A.me.Id), await chipsOf(s, B.me.Id), await counts()];
    const since = sender.c.events.length;
    const r = await sender.c.request(event, record, reply);
    if (reply === 'Refused') assert.deepEqual([r.data.Event, r.data.Reason], [event, 'chip-ceiling'], label);
    else {
      assert.equal(r.data.Status, 'Your balance has reached the most chips an account can hold.', label);
      // The client shows that status; a "Refused" as well would say the same sentence twice.
      await sender.c.flush();
      assert.deepEqual(sender.c.all('Refused', since).map((e) => e.data.Event), [], `${label}: one answer`);
    }
    assert.ok(r.data.Message ?? r.data.Status, label);
    assert.deepEqual([await chipsOf(s, A.me.Id), await chipsOf(s, B.me.Id), await counts()], before, `${label}: nothing changed`);
  }
  // Below the ceiling the same transfer goes through.
  await setChips(s, A.me.Id, CEILING - 1000);
  await B.c.request('TransferChips', { Id: String(B.me.Id), To: id, Amount: '1000' });
  assert.equal(await chipsOf(s, A.me.Id), CEILING);
});

test('chips bought per account and UTC day are capped, and the cap resets the next day', async (t) => {
  const s = await startTestServer({ purchaseChipsPerDay: 3_000_000 });
  t.after(() => s.close());
  const A = await s.signedIn('buyer@example.org');
  const buy = (n) => A.c.send('PurchaseChips', { Id: String(A.me.Id), Amount: n });
  buy(2_000_000);
  buy(1_000_000);
  await A.c.flush();
  const refused = A.c.request('PurchaseChips', { Id: String(A.me.Id), Amount: 1 }, 'Refused');
  assert.equal((await refused).data.Reason, 'purchase-daily-limit');
  assert.equal(await chipsOf(s, A.me.Id), 50_000_000 + 3_000_000);
  s.sched.advance(24 * 3600_000);
  buy(1_000_000);
  await A.c.flush();
  assert.equal(await chipsOf(s, A.me.Id), 50_000_000 + 4_000_000);
});

test('300 parallel guesses at one account are throttled like sequential ones; another account on the address signs in', { timeout: 60_000 }, async (t) => {
  const s = await startTestServer({ connectionsPerAddress: 0 });
  t.after(() => s.close());
  await s.signedIn('target@example.org', 'the right one');
  await s.signedIn('neighbour@example.org', 'neighbour pass');
  const clients = await Promise.all(Array.from({ length: 300 }, () => s.client()));
  const replies = clients.map((c, i) =>
    c.request('VerifyUser', { Email: 'target@example.org', Password: i === 299 ? 'the right one' : `guess ${i}` }, 'VerifyUser', () => true, 30_000),
  );
  const statuses = (await Promise.all(replies)).map((r) => r.data.Status);
  assert.deepEqual(statuses, new Array(300).fill('no'), 'the right password, sent after ten guesses, is refused too');
  assert.equal(s.lines.filter((l) => /refuse sign-in .* target@example.org: account cooling off/.test(l)).length, 290);
  const n = await s.client();
  assert.equal((await n.request('VerifyUser', { Email: 'neighbour@example.org', Password: 'neighbour pass' })).data.Status, 'yes');
  s.sched.advance(15 * 60_000);
  assert.equal((await n.request('VerifyUser', { Email: 'target@example.org', Password: 'the right one' })).data.Status, 'yes');
});

test('past its daily failures an address is refused for unknown e-mails and guessed accounts only', async (t) => {
  const s = await startTestServer({ throttle: { maxPerAddressPerDay: 5 } });
  t.after(() => s.close());
  const guessed = await s.signedIn('guessed@example.org', 'guessed pass');
  await s.signedIn('other@example.org', 'other pass');
  const c = await s.client();
  const verify = async (Email, Password) => (await c.request('VerifyUser', { Email, Password })).data.Status;
  for (const e of ['nobody1@example.org', 'nobody2@example.org', 'nobody3@example.org', 'guessed@example.org', 'guessed@example.org']) assert.equal(await verify(e, 'wrong'), 'no');
  const cases = [
    ['an unknown e-mail', () => verify('nobody4@example.org', 'anything'), 'no'],
    ['the guessed account, right password', () => verify('guessed@example.org', 'guessed pass'), 'no'],
    ['another account by password', () => verify('other@example.org', 'other pass'), 'yes'],
    ['the guessed account by its session token', () => verify('guessed@example.org', guessed.token), 'yes'],
    ['a new guest', async () => (await c.request('UserRegister', { Name: '', Email: 'fresh@guest.felt', Password: 'guest device pass', Avatar: 0, Login: 'guest' }, 'VerifyUser')).data.Status, 'yes'],
  ];
  for (const [label, attempt, want] of cases) assert.equal(await attempt(), want, label);
  assert.ok(s.logged(/refuse sign-in .* nobody4@example.org: address daily limit/));
});

test('connections per address are capped with a refusal the client can show', async (t) => {
  const s = await startTestServer({ connectionsPerAddress: 3 });
  t.after(() => s.close());
  const open = await Promise.all([0, 1, 2].map(() => connectClient(s.port)));
  const extra = await connectClient(s.port);
  const gone = new Promise((r) => extra.socket.once('disconnect', r));
  const refusal = await extra.next('Refused');
  assert.deepEqual([refusal.data.Event, refusal.data.Reason], ['connect', 'connections']);
  assert.ok(refusal.data.Message.length > 0);
  await gone;
  extra.send('AppInfo', '{}');
  open[0].close();
  await new Promise((r) => setTimeout(r, 50));
  const again = await connectClient(s.port);
  assert.equal((await again.request('AppInfo', '{"S":null}')).data.Version, '1.0.0');
  for (const c of [...open, again]) c.close();
});

test('behind a trusted proxy the forwarded address is the one capped; from anyone else the header counts for nothing', async (t) => {
  const refused = async (port, forwardedFor) => {
    const c = await connectClient(port, { headers: { 'X-Forwarded-For': forwardedFor } });
    const answer = await Promise.race([c.next('Refused').then(() => true), c.request('AppInfo', '{"S":null}').then(() => false)]);
    return { c, answer };
  };
  const cases = [
    // trusted proxies, forwarded addresses in order (each of its own /24), which of them are refused
    { trustProxy: ['127.0.0.1'], sent: ['198.51.100.1', '198.51.101.2', '203.0.113.9, 198.51.100.1'], refused: [false, false, true] },
    { trustProxy: [], sent: ['198.51.100.1', '198.51.100.2', '198.51.100.3'], refused: [false, true, true] },
  ];
  for (const { trustProxy, sent, refused: want } of cases) {
    const s = await startTestServer({ connectionsPerAddress: 1, trustProxy });
    const got = [];
    for (const x of sent) got.push(await refused(s.port, x));
    assert.deepEqual(got.map((g) => g.answer), want, `trusting ${trustProxy.join(', ') || 'nobody'}`);
    if (trustProxy.length) assert.ok(s.logged(/connect \S+ from 198\.51\.101\.2$/), 'the log names the forwarded address');
    for (const g of got) g.c.close();
    await s.close();
  }
});

test('accounts created per address and UTC day are capped; existing accounts still sign in', async (t) => {
  const s = await startTestServer({ accountsPerAddressPerDay: 2 });
  t.after(() => s.close());
  await s.signedIn('first@example.org');
  await s.signedIn('second@example.org');
  const c = await s.client();
  const register = (Email, Login) => c.request('UserRegister', { Name: '', Email, Password: 'some password', Avatar: 0, Login }, 'VerifyUser');
  for (const login of [null, 'guest']) {
    const since = c.events.length;
    assert.equal((await register(`third-${login}@example.org`, login)).data.Status, 'no');
    assert.equal((await c.next('Refused', () => true, 5000, { since })).data.Reason, 'accounts-per-address');
  }
  assert.equal((await s.server.db.get('SELECT COUNT(*) AS n FROM accounts')).n, 2);
  assert.equal((await c.request('VerifyUser', { Email: 'first@example.org', Password: 'correct horse 1' })).data.Status, 'yes');
  s.sched.advance(24 * 3600_000);
  assert.equal((await register('next-day@example.org', null)).data.Status, 'yes');
});

test('every query a request runs uses an index; the leaderboards read theirs in order', { skip: testStore !== 'sqlite' && 'reads SQLite query plans' }, async (t) => {
  const db = await openDatabase({ memory: true });
  const prepared = new Set();
  const prepare = db.raw.prepare.bind(db.raw);
  db.raw.prepare = (sql) => {
    prepared.add(sql);
    return prepare(sql);
  };
  const s = await startTestServer({ database: db, bots: 1 });
  t.after(() => s.close().then(() => db.close()));
  const A = await s.signedIn('plans-a@example.org');
  const B = await s.signedIn('plans-b@example.org');
  await befriend(s, A.me.Id, B.me.Id);
  const id = String(A.me.Id);
  const requests = [
    ['VerifyUser', { Email: A.me.Email, Password: A.token }], ['VerifyUser', { Email: 'nobody@example.org', Password: 'x' }],
    ['UpdatePlayerData', { S: id }], ['GETVIP', { Email: A.me.Email }], ['VIP', { Email: A.me.Email, Vip: 'Gold' }],
    ['Update_Level_XP', { Email: A.me.Email, Level: '0', Xp: '30' }], ['writeLevelReward', { Id: id, Message: '5' }],
    ['FriendsPanel', { Id: id }], ['InvitationPanel', { Id: id }], ['AcceptInvitation', { Id: '1', To: id, From: String(B.me.Id) }],
    ['WriteMessage', { IdValue: id, IdValue2: String(B.me.Id), Message: 'hello' }], ['MessagesPanel', { Id: id }],
    ['GetMessage', { IdValue: id, IdValue2: String(B.me.Id) }], ['TransferChips', { Id: id, To: String(B.me.Id), Amount: '5' }],
    ['GetTransfer', { Id: id }], ['Redeem', { Id: id, Redeem: B.me.Referral_code, RedeemAmt: '1' }], ['FriendReward', { Id: id }],
    ['LevelReward', { Id: id }], ['ClaimLevelReward', { Id: id, Level: '5' }], ['ClaimFriendReward', { Id: id, RewardId: '1' }],
    ['GetDailyRewardStatusData', { Email: A.me.Email }], ['GetDailyReward', { Email: A.me.Email }], ['SpinnerReward', { ID: id, Amount: 1_000_000 }],
    ['ChipsLeader', { LeaderValue: '0' }], ['ChipsLeader', { LeaderValue: '2' }], ['ChipsLeader', { LeaderValue: '3' }],
    ['PurchaseChips', { Id: id, Amount: 5 }], ['PurchaseAvatar', { Id: id, Avatar: 3 }], ['PurchaseFrame', { Id: id, Frame: 2 }],
    ['UpdateAvatar', { Id: id, Avatar: '3' }], ['UpdateFrame', { Id: id, Frame: '2' }], ['Update_Name', { Email: A.me.Email, Name: 'Plan' }],
  ];
  for (const [event, record] of requests) A.c.send(event, record);
  await A.c.flush();
  const { seat, room } = await enterRoom(A.c, A.me);
  await s.advance(6000, A.c);
  A.c.send('PlayerDetailsSingle', { Seat: String(seat), Room: String(room) });
  await B.c.request('InvitationPanel', { Id: String(B.me.Id) });
  await A.c.flush();
  A.c.send('PlayerLeave', { Id: id });
  await A.c.flush();

  const requestSql = [...prepared].filter((q) => /^\s*(SELECT|UPDATE|DELETE|INSERT)/i.test(q) && !/sqlite_|user_version/i.test(q));
  assert.ok(requestSql.length >= 40, `${requestSql.length} statements seen`);
  const plan = (sql) => prepare(`EXPLAIN QUERY PLAN ${sql}`).all(...new Array((sql.match(/\?/g) ?? []).length).fill(1)).map((r) => r.detail);
  for (const sql of requestSql) {
    const scans = plan(sql).filter((d) => /^SCAN \w+( AS \w+)?$/.test(d));
    assert.deepEqual(scans, [], `a full table scan in: ${sql.replace(/\s+/g, ' ')}`);
  }
  // No request sorts what grows with an account's history: every list is read in order. The
  // two that sort do so over few rows: an account's sessions (at most 11) and its friends by
  // name (each one accepted by hand).
  const fewRows = [/^DELETE FROM sessions WHERE account_id/, /FROM friends f JOIN accounts acc/];
  const sorting = requestSql.filter((sql) => plan(sql).some((d) => /TEMP B-TREE/.test(d)) && !fewRows.some((re) => re.test(sql.trim())));
  assert.deepEqual(sorting.map((sql) => sql.replace(/\s+/g, ' ')), [], 'statements that sort');
  for (const column of ['chips', 'biggest_pot', 'total_won']) {
    const sql = requestSql.find((q) => q.includes(`${column} AS score`));
    assert.ok(sql, `the ${column} board ran`);
    const details = plan(sql).join(' | ');
    assert.match(details, new RegExp(`SCAN accounts USING INDEX accounts_${column}_rank`), details);
    assert.doesNotMatch(details, /TEMP B-TREE/, details);
  }
});

test('"WriteMessage" is held to a rate per account, with a refusal the client can show', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const A = await s.signedIn('chatty@example.org');
  const B = await s.signedIn('listener@example.org');
  await befriend(s, A.me.Id, B.me.Id);
  const write = (Message) => A.c.send('WriteMessage', { IdValue: String(A.me.Id), IdValue2: String(B.me.Id), Message });
  const lines = async () => (await s.server.db.get('SELECT COUNT(*) AS n FROM messages')).n;
  for (let i = 0; i < 5; i++) write(`line ${i}`);
  const refused = A.c.request('WriteMessage', { IdValue: String(A.me.Id), IdValue2: String(B.me.Id), Message: 'one too many' }, 'Refused');
  assert.equal((await refused).data.Reason, 'message-rate');
  assert.equal(await lines(), 5);
  const long = await A.c.request('WriteMessage', { IdValue: String(A.me.Id), IdValue2: String(B.me.Id), Message: 'x'.repeat(501) }, 'Refused');
  assert.equal(long.data.Reason, 'message-length');
  assert.ok(s.logged(/refuse \S+ WriteMessage: text longer than 500 characters/));
  s.sched.advance(1000);
  write('after a second');
  await A.c.flush();
  assert.equal(await lines(), 6);
});

test('numbers: plain decimal digits only, in text and in JSON numbers', async (t) => {
  // [JSON text of the request, reader, value or null for refused]
  const cases = [
    ['{"Amount":1000}', jsonInteger, 1000],
    ['{"Amount":1e3}', jsonInteger, null],
    ['{"Amount":1E3}', jsonInteger, null],
    ['{"Amount":1000.0}', jsonInteger, null],
    ['{"Amount":-0}', jsonInteger, null],
    ['{"Amount":"1000"}', wholeNumber, 1000],
    ['{"Amount":1000}', wholeNumber, 1000],
    ['{"Amount":1e3}', wholeNumber, null],
    ['{"Amount":"1e3"}', wholeNumber, null],
    ['{"Amount":"+5"}', wholeNumber, null],
    ['{"Amount":" 5"}', wholeNumber, null],
    ['{"Amount":"05"}', wholeNumber, null],
    ['{"Other":1e3,"Amount":7}', jsonInteger, 7],
    ['{"x":{"Amount":1e3},"Amount":5,"y":[1.5,"1e3"]}', jsonInteger, 5],
    ['{"Note":"Amount\\":1e3","Amount":8}', jsonInteger, 8],
  ];
  for (const [text, read, want] of cases) {
    const { record } = decodeRecord([text]);
    let got;
    try {
      got = read(record, 'Amount', { min: 0 });
    } catch {
      got = null;
    }
    assert.equal(got, want, `${read.name} ${text}`);
  }
  const s = await startTestServer();
  t.after(() => s.close());
  const A = await s.signedIn('exponent@example.org');
  A.c.send('PurchaseChips', `{"Id":"${A.me.Id}","Amount":1e3}`);
  await A.c.flush();
  assert.equal(await chipsOf(s, A.me.Id), 50_000_000);
  assert.ok(s.logged(/refuse \S+ PurchaseChips: Amount is not a whole number/));
});

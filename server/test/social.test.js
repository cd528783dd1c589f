import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startTestServer, enterRoom } from '../testkit/server.js';

async function twoAtATable(s) {
  const A = await s.signedIn('ana@example.org');
  const B = await s.signedIn('ben@example.org');
  A.seat = (await enterRoom(A.c, A.me)).seat;
  B.seat = (await enterRoom(B.c, B.me)).seat;
  B.room = A.room = s.server.lobby.seatedRoom(A.me.Id).id;
  return [A, B];
}

test('friends: a request from the table, the invitation accepted, both lists', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const [A, B] = await twoAtATable(s);
  const details = await A.c.request('PlayerDetailsSingle', { Seat: String(B.seat), Room: String(A.room) });
  assert.equal(details.data.Name, B.me.Name);
  assert.equal((await A.c.next('CheckFriends')).data.Status, 'no');
  A.c.send('AddFriend', { Seat: String(B.seat) });
  await A.c.flush();
  const inv = await B.c.request('InvitationPanel', { Id: String(B.me.Id) });
  assert.deepEqual([inv.data.Status, inv.data.Name, inv.data.FromValue, inv.data.ToValue], ['yes', A.me.Name, A.me.Id, B.me.Id]);
  // Accepting someone else's invitation, or as someone else, does nothing.
  A.c.send('AcceptInvitation', { Id: String(inv.data.IdValue), To: String(A.me.Id), From: String(A.me.Id) });
  B.c.send('AcceptInvitation', { Id: String(inv.data.IdValue), To: String(A.me.Id), From: String(A.me.Id) });
  await A.c.flush();
  await B.c.flush();
  assert.equal((await A.c.request('FriendsPanel', { Id: String(A.me.Id) })).data.Status, 'no', 'an empty list still answers once');
  B.c.send('AcceptInvitation', { Id: String(inv.data.IdValue), To: String(B.me.Id), From: String(A.me.Id) });
  await B.c.flush();
  const fa = await A.c.request('FriendsPanel', { Id: String(A.me.Id) }, 'FriendsPanel', (d) => d.Status === 'yes');
  assert.deepEqual([fa.data.Id, fa.data.IdValue, fa.data.Name], [B.me.Id, B.me.Id, B.me.Name]);
  const fb = await B.c.request('FriendsPanel', { Id: String(B.me.Id) }, 'FriendsPanel', (d) => d.Status === 'yes');
  assert.equal(fb.data.Id, A.me.Id);
  await A.c.request('PlayerDetailsSingle', { Seat: String(B.seat), Room: String(A.room) });
  assert.equal(A.c.all('CheckFriends').at(-1).data.Status, 'yes');
  // The room's players, bots included, one row each.
  const since = A.c.events.length;
  A.c.send('PlayerDetails', '{}');
  await A.c.flush();
  assert.deepEqual(A.c.all('PlayerDetails', since).map((e) => e.data.Id).sort(), s.server.lobby.get(A.room).occupants().map((o) => o.id).sort());
});

test('messages between friends, with sides for the reader', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const [A, B] = await twoAtATable(s);
  const say = (x, y, Message) => x.c.send('WriteMessage', { IdValue: String(x.me.Id), IdValue2: String(y.me.Id), Message });
  say(A, B, 'hello');
  await A.c.flush();
  assert.ok(s.logged(/refuse \S+ WriteMessage: \d+ is not a friend/), 'only friends write to each other');
  // Friends (the invitation path is tested above).
  await s.server.db.run('INSERT INTO friends (a, b, since) VALUES (?, ?, 0)', Math.min(A.me.Id, B.me.Id), Math.max(A.me.Id, B.me.Id));
  say(A, B, 'hello');
  await A.c.flush();
  say(B, A, 'hi there');
  await B.c.flush();
  const since = A.c.events.length;
  A.c.send('GetMessage', { IdValue: String(A.me.Id), IdValue2: String(B.me.Id) });
  await A.c.flush();
  assert.deepEqual(A.c.all('GetMessage', since).map((e) => [e.data.Side, e.data.Message]), [['right', 'hello'], ['left', 'hi there']]);
  const conv = await B.c.request('MessagesPanel', { Id: String(B.me.Id) });
  assert.deepEqual([conv.data.Status, conv.data.Id], ['yes', A.me.Id]);
  // Reading someone else's conversation is refused.
  const C = await s.signedIn('carl@example.org');
  C.c.send('GetMessage', { IdValue: String(A.me.Id), IdValue2: String(B.me.Id) });
  await C.c.flush();
  assert.equal(C.c.all('GetMessage').length, 0);
  assert.ok(s.logged(/refuse \S+ GetMessage: identity/));
});

test('chip transfers between friends: checked, booked, answered to the sender, pushed to the receiver', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const A = await s.signedIn('tia@example.org');
  const B = await s.signedIn('tom@example.org');
  const C = await s.signedIn('stranger@example.org');
  await s.server.db.run('INSERT INTO friends (a, b, since) VALUES (?, ?, 0)', A.me.Id, B.me.Id);
  const record = (x, to, Amount, Id = x.me.Id) => ({ Id: String(Id), To: String(to), Amount });
  const refused = [
    [C.me.Id, '100', 'transfer-not-friend'],
    [B.me.Id, '-100', 'transfer-amount'],
    [B.me.Id, '0', 'transfer-amount'],
    [B.me.Id, '10.5', 'transfer-amount'],
    [B.me.Id, ' 5', 'transfer-amount'],
    [B.me.Id, '50000001', 'transfer-balance'],
    [A.me.Id, '100', 'transfer-self'],
  ];
  for (const [to, amount, reason] of refused) {
    const r = await A.c.request('TransferChips', record(A, to, amount), 'Refused');
    assert.deepEqual([r.data.Event, r.data.Reason], ['TransferChips', reason], `${amount} to ${to}`);
    assert.ok(r.data.Message, reason);
  }
  assert.equal(A.c.all('TransferChips').length, 0);
  C.c.send('TransferChips', record(C, B.me.Id, '100', A.me.Id)); // in another's name
  await C.c.flush();
  assert.deepEqual(C.c.all('Refused').map((e) => [e.data.Event, e.data.Reason]), [['TransferChips', 'identity']], 'the identity check answers its refusal');
  const pushed = B.c.next('TransferReceived');
  A.c.send('TransferChips', record(A, B.me.Id, '1500000'));
  await A.c.next('TransferChips');
  assert.deepEqual((await pushed).data, { From: A.me.Name, Amount: 1_500_000 });
  await B.c.flush();
  assert.equal(B.c.all('TransferChips').length, 0, '"TransferChips" goes to the sender only');
  assert.equal((await s.server.store.byId(A.me.Id)).chips, 48_500_000);
  assert.equal((await s.server.store.byId(B.me.Id)).chips, 51_500_000);
  assert.equal((await s.server.store.byId(C.me.Id)).chips, 50_000_000);
  const row = await B.c.request('GetTransfer', { Id: String(B.me.Id) });
  assert.deepEqual([row.data.Status, row.data.Amount, row.data.Name, row.data.Name2], ['yes', '1500000', A.me.Name, B.me.Name]);
});

test('a transfer repeated with its RequestId moves the chips once and is answered each time', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const A = await s.signedIn('rita@example.org');
  const B = await s.signedIn('raul@example.org');
  await s.server.db.run('INSERT INTO friends (a, b, since) VALUES (?, ?, 0)', A.me.Id, B.me.Id);
  const send = (Amount, RequestId) => ({ Id: String(A.me.Id), To: String(B.me.Id), Amount, RequestId });
  const chips = async () => [(await s.server.store.byId(A.me.Id)).chips, (await s.server.store.byId(B.me.Id)).chips];

  // Refused for the balance: the identifier stays free, and the same one books once allowed.
  const refused = await A.c.request('TransferChips', send('60000000', 'k-1'), 'Refused');
  assert.equal(refused.data.Reason, 'transfer-balance');
  for (let i = 0; i < 3; i++) {
    const r = await A.c.request('TransferChips', send('45000000', 'k-1'));
    assert.deepEqual(r.data, { RequestId: 'k-1' }, `answer ${i + 1}`);
  }
  assert.deepEqual((await chips()), [5_000_000, 95_000_000], 'a repeat moves nothing, though the balance no longer allows it');
  assert.equal(B.c.all('TransferReceived').length, 1);
  // Another identifier is another transfer; the same one from the other account is its own.
  await A.c.request('TransferChips', send('1000', 'k-2'));
  await B.c.request('TransferChips', { Id: String(B.me.Id), To: String(A.me.Id), Amount: '7', RequestId: 'k-1' });
  assert.deepEqual((await chips()), [5_000_000 - 1000 + 7, 95_000_000 + 1000 - 7]);
  for (const bad of ['', 'has space', 'x'.repeat(65), 5]) {
    const r = await A.c.request('TransferChips', send('1', bad), 'Refused');
    assert.equal(r.data.Reason, 'request-id', JSON.stringify(bad));
  }
  assert.deepEqual((await chips()), [5_000_000 - 993, 95_000_000 + 993]);
});

test('a transfer of chips at stake in a running hand is refused with its own reason', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const [A, B] = await twoAtATable(s);
  await s.server.db.run('INSERT INTO friends (a, b, since) VALUES (?, ?, 0)', Math.min(A.me.Id, B.me.Id), Math.max(A.me.Id, B.me.Id));
  for (let i = 0; i < 80 && !s.server.lobby.inPlay(A.me.Id); i++) await s.advance(250, A.c);
  const balance = (await s.server.store.byId(A.me.Id)).chips;
  const stake = s.server.lobby.inPlay(A.me.Id);
  assert.ok(stake > 0 && stake <= balance);
  const r = await A.c.request('TransferChips', { Id: String(A.me.Id), To: String(B.me.Id), Amount: String(balance - stake + 1) }, 'Refused');
  assert.equal(r.data.Reason, 'transfer-at-stake');
  assert.equal((await s.server.store.byId(A.me.Id)).chips, balance);
});

test('a friend request names the player by id before the seat; the rows carry seat and frame', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const [A, B] = await twoAtATable(s);
  const row = await A.c.request('PlayerDetailsSingle', { Seat: String(B.seat), Room: String(A.room) });
  assert.deepEqual([row.data.Seat, row.data.Id, row.data.Frame], [B.seat, B.me.Id, B.me.Frame ?? 0]);
  // The seat names someone else (A's own seat); FriendId wins.
  A.c.send('AddFriend', { Seat: String(A.seat), FriendId: String(B.me.Id) });
  await A.c.flush();
  const inv = await B.c.request('InvitationPanel', { Id: String(B.me.Id) });
  assert.deepEqual([inv.data.Status, inv.data.FromValue], ['yes', A.me.Id]);
  // An id of nobody at the table invites nobody.
  const C = await s.signedIn('elsewhere@example.org');
  A.c.send('AddFriend', { Seat: String(B.seat), FriendId: String(C.me.Id) });
  await A.c.flush();
  assert.ok(s.logged(new RegExp(`refuse \\S+ AddFriend: ${C.me.Id} does not sit at the asker's table`)));
  assert.equal((await C.c.request('InvitationPanel', { Id: String(C.me.Id) })).data.Status, 'no');
});

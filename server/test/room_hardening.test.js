import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startTestServer, enterRoom } from '../testkit/server.js';
import { seededRandom } from '../src/util/random.js';

const STAKE = 10_000_000;

/** Another socket signed in to the same account with its session token. */
async function secondSocket(s, x) {
  const c = await s.client();
  const r = await c.request('VerifyUser', { Email: x.me.Email, Password: x.token }, 'VerifyUser');
  assert.equal(r.data.Status, 'yes');
  return c;
}

async function checkSeat(c, room, extra = {}) {
  return (await c.request('CheckSeatRoom', { Room: String(room), ...extra })).data.Status;
}

/** "StartGame", "Room", "PlayerJoin" after a seat check; resolves with "YOU" or "PlayerLeave". */
async function join(c, me, room) {
  await c.request('StartGame', '{}');
  await c.request('Room', { StartBet: String(STAKE), Room: String(room) }, 'RoomConnected');
  const since = c.events.length;
  c.send('PlayerJoin', { Name: me.Name, Room: String(room), Chips: '0', Bjp: '0', Jp: '0', Avatar: 0, Frame: 0, Level: '0', Vip: '', Id: String(me.Id) });
  await c.flush();
  return c.events.slice(since).find((e) => e.name === 'YOU' || e.name === 'PlayerLeave');
}

/** Acts on every turn shown to this socket for its seat: all-in now and then, else call or check. */
function player(c, me, room, seat, rng) {
  let seen = 0;
  return () => {
    for (; seen < c.events.length; seen++) {
      const e = c.events[seen];
      if (e.name !== 'StartPlay' || e.data.CurrPlay !== seat) continue;
      const rec = { ID: String(me.Id), Room: String(room) };
      if (rng.chance(0.08)) c.send('RAISE', { ...rec, Raise: String(e.data.Chips) });
      else c.send(e.data.MaxBet > 0 ? 'BET' : 'CHECK', rec);
    }
  };
}

test('one seat per account: sockets of one account racing for two tables, chips conserved', async (t) => {
  const s = await startTestServer({ bots: 0, seed: 21 });
  t.after(() => s.close());
  const people = [];
  for (const name of ['xena', 'yuri', 'zoe', 'walt']) people.push(await s.signedIn(`${name}@example.org`));
  const [X, Y, Z, W] = people;
  const first = await X.c.request('GetDocuments', { One: 'yes', FValue: String(STAKE), Room: null, StartBet: null }, 'GetDocuments2');
  const other = await X.c.request('GetDocuments', { One: 'similar', FValue: null, Room: String(first.data.Id), StartBet: String(STAKE) }, 'GetDocuments3');
  const rooms = [first.data.Id, other.data.Id];
  assert.notEqual(rooms[0], rooms[1]);

  // Each of three accounts checks a seat at both tables from two sockets before either joins.
  const sockets = [];
  for (const [x, order] of [[X, [0, 1]], [Y, [1, 0]], [Z, [0, 1]]]) {
    const c2 = await secondSocket(s, x);
    const pair = [[x.c, rooms[order[0]]], [c2, rooms[order[1]]]];
    for (const [c, room] of pair) await checkSeat(c, room);
    for (const [c, room] of pair) sockets.push({ x, c, room, answer: await join(c, x.me, room) });
  }
  assert.equal(await checkSeat(W.c, rooms[0]), 'yes');
  sockets.push({ x: W, c: W.c, room: rooms[0], answer: await join(W.c, W.me, rooms[0]) });

  const seatedRooms = (id) => [...s.server.lobby.rooms.values()].filter((r) => r.seatOf(id) >= 0).map((r) => r.id);
  for (const x of people) assert.equal(seatedRooms(x.me.Id).length, 1, `${x.me.Email} sits at exactly one table`);
  for (const room of rooms) assert.ok(s.server.lobby.get(room).humans().length >= 2, `room ${room} has a hand to play`);
  const refusedJoins = sockets.filter((k) => k.answer?.name !== 'YOU');
  assert.equal(refusedJoins.length, 3, 'one join of each racing account is refused');

  // A third socket of a seated account is refused a seat at the other table.
  const X3 = await secondSocket(s, X);
  const elsewhere = rooms.find((r) => r !== seatedRooms(X.me.Id)[0]);
  const since = X3.events.length;
  assert.equal(await checkSeat(X3, elsewhere), 'no');
  // Told why, before the "no": the client would show a bare "no" as a full room.
  const refusal = X3.events.slice(since).find((e) => e.name === 'Refused');
  assert.equal(refusal?.data.Reason, 'seat-elsewhere');
  assert.equal(refusal.data.Event, 'CheckSeatRoom');

  const rng = seededRandom(5);
  const players = sockets.filter((k) => k.answer?.name === 'YOU').map((k) => player(k.c, k.x.me, k.room, k.answer.data.Seat, rng));
  const total = async () => {
    let sum = 0;
    for (const x of people) sum += (await s.server.store.byId(x.me.Id)).chips;
    return sum;
  };
  let hands = 0;
  for (let i = 0; i < 1500 && hands < 12; i++) {
    await s.advance(250, X.c);
    for (const k of sockets) await k.c.flush();
    players.forEach((p) => p());
    hands = [...s.server.lobby.rooms.values()].reduce((n, r) => n + r.handsPlayed, 0);
    for (const x of people) assert.ok(seatedRooms(x.me.Id).length <= 1);
  }
  assert.ok(hands >= 6, `hands were played (${hands})`);
  s.sched.runAll(120_000); // let the last hands end and be booked
  assert.equal(await total(), 4 * 50_000_000, 'no chips made or lost across the two tables');
  assert.ok(!s.logged(/ ERROR /), s.lines.filter((l) => / ERROR /.test(l)).join('\n'));
});

test('a hand loss larger than the balance is refused and logged, never clamped to zero', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const A = await s.signedIn('short@example.org');
  const { store } = s.server;
  assert.equal(await store.settleHand(A.me.Id, { delta: -50_000_001, won: false, potWon: 0 }), false);
  assert.equal((await store.byId(A.me.Id)).chips, 50_000_000, 'nothing booked');
  assert.equal(await store.settleHand(A.me.Id, { delta: -50_000_000, won: false, potWon: 0 }), true);
  assert.equal((await store.byId(A.me.Id)).chips, 0);
});

/** Advances the table until this socket is shown its own turn; returns that "StartPlay". */
async function ownTurn(s, c, seat) {
  for (let i = 0; i < 400; i++) {
    const turn = c.all('StartPlay').find((e) => e.data.CurrPlay === seat);
    if (turn) return turn;
    await s.advance(250, c);
  }
  throw new Error('no turn came');
}

test('every refused action leaves the turn open and shows it again once; requests for no turn of this player are not answered', async (t) => {
  const s = await startTestServer({ bots: 2, seed: 11 });
  t.after(() => s.close());
  const A = await s.signedIn('refused@example.org');
  const { room: roomId, seat } = await enterRoom(A.c, A.me);
  const turn = (await ownTurn(s, A.c, seat)).data;
  const id = String(A.me.Id);
  const r = String(roomId);
  const cases = [
    ['RAISE', { Raise: '-1', Room: r, ID: id }, 1, 'a negative amount'],
    ['RAISE', { Raise: '1.5', Room: r, ID: id }, 1, 'a fraction'],
    ['RAISE', { Raise: '', Room: r, ID: id }, 1, 'an empty amount'],
    ['RAISE', { Room: r, ID: id }, 1, 'no amount'],
    ['RAISE', { Raise: '0', Room: r, ID: id }, 1, 'zero'],
    ['RAISE', { Raise: String(turn.MinRaise - 1), Room: r, ID: id }, 1, 'below the minimum (a rule)'],
    ['RAISE', { Raise: String(turn.Chips + 1), Room: r, ID: id }, 1, 'more than the stack (a rule)'],
    ...(turn.MaxBet > 0 ? [['CHECK', { Room: r, ID: id }, 1, 'a check facing a bet (a rule)']] : []),
    ['RAISE', { Raise: '-1', Room: String(roomId + 1), ID: id }, 0, 'another room'],
  ];
  for (const [name, rec, prompts, why] of cases) {
    const since = A.c.events.length;
    A.c.send(name, rec);
    await A.c.flush();
    const again = A.c.all('StartPlay', since);
    assert.equal(again.length, prompts, why);
    if (prompts) assert.deepEqual(again[0].data, turn, `${why}: the same turn`);
    assert.equal(s.server.lobby.get(roomId).turnSeat(), seat, `${why}: the turn stays open`);
  }
});

/** Calls or checks on this socket's turns until stop() says so; returns the turn it stopped at. */
async function playUntil(s, c, me, room, seat, stop) {
  let seen = 0;
  for (let i = 0; i < 800; i++) {
    for (; seen < c.events.length; seen++) {
      const e = c.events[seen];
      if (e.name !== 'StartPlay' || e.data.CurrPlay !== seat) continue;
      if (stop(e, seen)) return e;
      c.send(e.data.MaxBet > 0 ? 'BET' : 'CHECK', { ID: String(me.Id), Room: String(room) });
    }
    await s.advance(250, c);
  }
  throw new Error('the hand never got there');
}

test('a reconnection mid-hand takes the seat back, is shown its cards, the board and its turn, and acts', async (t) => {
  const s = await startTestServer({ bots: 2, seed: 13 });
  t.after(() => s.close());
  const A = await s.signedIn('flaky@example.org');
  const { room: roomId, seat } = await enterRoom(A.c, A.me);
  const room = s.server.lobby.get(roomId);
  // Play on to a turn of ours after the flop.
  await playUntil(s, A.c, A.me, roomId, seat, (e, at) => A.c.events.slice(0, at).some((x) => x.name === 'CenterCardOpen'));
  const dealt = A.c.all('PassCard').at(-1).data.Shuffle;
  const board = A.c.all('CenterCardOpen').map((e) => e.data.Cards).join(',');
  const lastTurn = A.c.all('StartPlay').at(-1).data;
  A.c.close();
  await s.advance(2000); // the drop is noticed; the seat is held
  assert.equal(room.seatOf(A.me.Id), seat);

  const A2 = await secondSocket(s, A);
  assert.equal(await checkSeat(A2, roomId, { Rejoin: 'yes' }), 'yes', 'the held seat is there to rejoin');
  const you = await join(A2, A.me, roomId);
  assert.deepEqual([you.name, you.data.Seat, you.data.Wait], ['YOU', seat, 0], 'dealt in: Wait 0');
  await A2.flush();
  const deck = room.hand.state.deck;
  const pass = A2.all('PassCard');
  assert.equal(pass.length, 1);
  assert.equal(pass[0].data.Shuffle, dealt, 'the same deck as dealt: own two cards, the rest hidden');
  assert.deepEqual(pass[0].data.Shuffle.split(',').filter((v) => v !== '-1'), [String(deck[seat]), String(deck[seat + 5])]);
  const opens = A2.all('CenterCardOpen');
  assert.equal(opens.map((e) => e.data.Cards).join(','), board, 'the board shown so far, and no card more');
  assert.ok(opens.every((e) => e.data.PotValue === String(room.hand.state.players.reduce((n, p) => n + p.committed, 0))));
  assert.equal(A2.all('RevealCards').length, 0);
  const turn = A2.all('StartPlay').at(-1);
  assert.deepEqual(turn.data, lastTurn, 'its own turn, still open');
  assert.ok(A2.all('CurrPlay').at(-1).data.Timer <= 10);
  assert.equal(A2.all('CurrPlay').at(-1).data.TimeBank, 20, 'with the time bank still to come');
  const blinds = A2.all('BlindBet');
  assert.equal(blinds.length, 1, 'the dealer and the blinds of the hand');
  assert.deepEqual(blinds[0].data, A.c.all('BlindBet').at(-1).data);

  A2.send(turn.data.MaxBet > 0 ? 'BET' : 'CHECK', { ID: String(A.me.Id), Room: String(roomId) });
  const acted = await A2.next(turn.data.MaxBet > 0 ? 'BET' : 'CHECK', (d) => d.Seat === seat);
  assert.equal(acted.data.Seat, seat, 'the action of the new socket is played');
});

test('a dropped socket keeps its seat for the grace time, the timer acting for it, then it stands up', async (t) => {
  const grace = 40_000; // longer than the turn time and the time bank together
  const s = await startTestServer({ bots: 0, seed: 17, seatGraceMs: grace });
  t.after(() => s.close());
  const A = await s.signedIn('gone@example.org');
  const B = await s.signedIn('watch@example.org');
  const ea = await enterRoom(A.c, A.me);
  await enterRoom(B.c, B.me);
  const room = s.server.lobby.get(ea.room);
  for (let i = 0; i < 80 && room.turnSeat() < 0; i++) await s.advance(250, B.c);
  A.c.close();
  await B.c.flush();
  const since = B.c.events.length;
  await s.advance(grace - 1000, B.c);
  assert.equal(room.seatOf(A.me.Id), ea.seat, 'held within the grace time');
  assert.ok(B.c.events.slice(since).some((e) => ['FOLD', 'CHECK'].includes(e.name) && e.data.Seat === ea.seat), 'the timer acted for it');
  assert.equal(B.c.all('PlayerLeave', since).length, 0);
  await s.advance(2000, B.c);
  assert.equal(room.seatOf(A.me.Id), -1, 'stood up after the grace time');
  assert.equal(B.c.all('PlayerLeave', since).at(-1)?.data.Seat, ea.seat);
  // Coming back now finds no seat to rejoin, and is not given a new one.
  const A2 = await secondSocket(s, A);
  assert.equal(await checkSeat(A2, ea.room, { Rejoin: 'yes' }), 'no');
  assert.equal(room.seatOf(A.me.Id), -1);
  assert.equal(room.holdsFor(A.me.Id), false, 'no seat held for a join either');
  assert.equal((await s.server.store.byId(A.me.Id)).chips + (await s.server.store.byId(B.me.Id)).chips, 100_000_000, 'booked, nothing lost');
});

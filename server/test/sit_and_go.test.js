import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startTestServer } from '../testkit/server.js';
import { scaledPace } from '../src/rooms/pace.js';
import { SIT_AND_GO, levelOf, prizes, placeOut } from '../src/tournaments/rules.js';
import { createTournamentLedger } from '../src/tournaments/ledger.js';

const POOL = SIT_AND_GO.buyIn * SIT_AND_GO.seats;

test('the blinds rise every fifth hand on the stated levels, then double', () => {
  const cases = [
    // hand, level, blinds, next level's, hands left at this level
    [1, 1, [10, 20], [15, 30], 5],
    [5, 1, [10, 20], [15, 30], 1],
    [6, 2, [15, 30], [25, 50], 5],
    [23, 5, [75, 150], [100, 200], 3],
    [65, 13, [1000, 2000], [2000, 4000], 1],
    [66, 14, [2000, 4000], [4000, 8000], 5],
  ];
  for (const [hand, level, [sb, bb], [nsb, nbb], left] of cases) {
    assert.deepEqual(levelOf(hand), { level, smallBlind: sb, bigBlind: bb, nextSmallBlind: nsb, nextBigBlind: nbb, handsLeft: left }, `hand ${hand}`);
  }
});

test('places: the bigger stack at the start of the hand places higher, level stacks split their places', () => {
  const [first, second] = prizes();
  assert.deepEqual([first, second], [35_000_000, 15_000_000]);
  assert.equal(prizes({ ...SIT_AND_GO, buyIn: 7, prizeShares: [70, 30] }).reduce((a, b) => a + b), 35, 'odd chips stay in the pool');
  const cases = [
    { what: 'one out at five', out: [{ seat: 2, startStack: 900 }], stillIn: 4, want: [{ seat: 2, place: 5, prize: 0, shared: 1 }] },
    {
      what: 'two out at the bubble, bigger stack is third',
      out: [{ seat: 1, startStack: 300 }, { seat: 4, startStack: 800 }],
      stillIn: 1,
      want: [{ seat: 4, place: 2, prize: second, shared: 1 }, { seat: 1, place: 3, prize: 0, shared: 1 }],
    },
    {
      what: 'two out at the bubble with level stacks split second and third',
      out: [{ seat: 3, startStack: 500 }, { seat: 0, startStack: 500 }],
      stillIn: 1,
      want: [{ seat: 0, place: 2, prize: second / 2, shared: 2 }, { seat: 3, place: 2, prize: second / 2, shared: 2 }],
    },
    {
      what: 'three level stacks share third to fifth (nothing to split) after a bigger one',
      out: [{ seat: 0, startStack: 100 }, { seat: 1, startStack: 100 }, { seat: 2, startStack: 100 }, { seat: 3, startStack: 400 }],
      stillIn: 1,
      want: [
        { seat: 3, place: 2, prize: second, shared: 1 },
        { seat: 0, place: 3, prize: 0, shared: 3 },
        { seat: 1, place: 3, prize: 0, shared: 3 },
        { seat: 2, place: 3, prize: 0, shared: 3 },
      ],
    },
  ];
  for (const c of cases) assert.deepEqual(placeOut(c.out, c.stillIn), c.want, c.what);
  // An odd prize split three ways: the odd chips go one each from the lowest seat, none lost.
  const odd = placeOut([{ seat: 4, startStack: 9 }, { seat: 2, startStack: 9 }, { seat: 0, startStack: 9 }], 1, [0, 10, 0, 0, 0]);
  assert.deepEqual(odd.map((p) => [p.seat, p.prize]), [[0, 4], [2, 3], [4, 3]]);
});

/** Registers at the open Sit & Go: its lobby record, the seat check and the join; returns { room, seat, lobby }. */
async function enterSitAndGo(c, me) {
  const lobby = await c.request('SitAndGoLobby', { ID: String(me.Id) }, 'SitAndGoLobby');
  const room = lobby.data.Room;
  const check = await c.request('CheckSeatRoom', { Room: String(room) });
  if (check.data.Status !== 'yes') throw new Error('seat check failed');
  await c.request('StartGame', '{}');
  const rc = await c.request('Room', { StartBet: String(lobby.data.EntryFee), Room: String(room) }, 'RoomConnected');
  const since = c.events.length;
  c.send('PlayerJoin', { Name: me.Name, Room: rc.data.Room, Chips: String(me.Chips), Bjp: '0', Jp: '0', Avatar: 0, Frame: 0, Level: '0', Vip: '', Id: String(me.Id) });
  const you = await c.next('YOU', () => true, 5000, { since });
  return { room, seat: you.data.Seat, lobby: lobby.data };
}

/** Goes all in at every turn of `seat` (a quick way to an end). */
function shover(c, me, room, seat) {
  let seen = 0;
  return () => {
    for (; seen < c.events.length; seen++) {
      const e = c.events[seen];
      if (e.name === 'StartPlay' && e.data.CurrPlay === seat) c.send('RAISE', { ID: String(me.Id), Room: String(room), Raise: String(e.data.Chips) });
    }
  };
}

async function until(s, c, play, done, what, steps = 6000) {
  for (let i = 0; i < steps; i++) {
    if (done()) return;
    await s.advance(200, c, 200);
    play();
  }
  assert.fail(`never: ${what}`);
}

const balanceOf = async (s, id) => (await s.server.store.byId(id)).chips;

test('a Sit & Go: bots fill after the wait, one buy-in, blinds on schedule, every place once, prizes conserved', async (t) => {
  const s = await startTestServer({ seed: 5, pace: scaledPace(0.05), sitAndGoWaitMs: 10_000 });
  t.after(() => s.close());
  const A = await s.signedIn('first@example.org');
  const B = await s.signedIn('second@example.org');
  const before = [await balanceOf(s, A.me.Id), await balanceOf(s, B.me.Id)];
  const a = await enterSitAndGo(A.c, A.me);
  assert.equal(a.lobby.EntryFee, SIT_AND_GO.buyIn);
  assert.equal(a.lobby.Prizes, '35000000,15000000');
  const b = await enterSitAndGo(B.c, B.me);
  assert.equal(b.room, a.room, 'both register at the one open Sit & Go');
  const room = s.server.lobby.get(a.room);
  assert.equal(room.bots().length, 0, 'no bots before the wait is over');
  assert.equal(await balanceOf(s, A.me.Id), before[0], 'nothing is paid while registering');
  const waiting = B.c.all('SitAndGo').at(-1).data;
  assert.equal(waiting.Status, 'registering');
  assert.ok(waiting.StartsIn > 0 && waiting.StartsIn <= 10);

  const playA = shover(A.c, A.me, a.room, a.seat);
  const playB = shover(B.c, B.me, b.room, b.seat);
  const play = () => {
    playA();
    playB();
  };
  await until(s, A.c, play, () => A.c.all('SitAndGo').some((e) => e.data.Status === 'running'), 'the start');
  assert.equal(room.occupants().length, 5, 'bots took the empty seats');
  await room.settled();
  assert.deepEqual([await balanceOf(s, A.me.Id), await balanceOf(s, B.me.Id)], before.map((x) => x - SIT_AND_GO.buyIn), 'one buy-in each');
  // A second registration for the same tournament is not possible once it runs.
  const late = await s.signedIn('late@example.org');
  assert.equal((await late.c.request('CheckSeatRoom', { Room: String(a.room) })).data.Status, 'no');

  await until(s, A.c, play, () => A.c.all('SitAndGo').some((e) => e.data.Status === 'finished'), 'the end');
  await B.c.flush();
  await room.settled();

  // The blinds of every hand follow the schedule, hand by hand.
  const blinds = A.c.all('BlindBet').map((e) => e.data.BetAmount);
  assert.ok(blinds.length >= 2);
  blinds.forEach((bb, i) => assert.equal(bb, levelOf(i + 1).bigBlind, `hand ${i + 1}`));
  // Chips: tournament chips stay on the table; every seat placed once; the places' prizes add up to the pool.
  const places = A.c.all('SitAndGoPlace').map((e) => e.data);
  assert.equal(new Set(places.map((p) => p.Seat)).size, 5);
  assert.equal(places.length, 5);
  assert.equal(places.reduce((sum, p) => sum + p.Prize, 0), POOL);
  assert.deepEqual(B.c.all('SitAndGoPlace').map((e) => e.data), places, 'both players see the same places');
  const winner = places.find((p) => p.Place === 1);
  assert.equal(room.occupantAt(winner.Seat).stack, SIT_AND_GO.stack * 5, 'the winner holds every tournament chip');
  for (const [who, i] of [[A, 0], [B, 1]]) {
    const mine = places.find((p) => p.Id === who.me.Id);
    assert.equal(await balanceOf(s, who.me.Id), before[i] - SIT_AND_GO.buyIn + mine.Prize, `balance of ${who.me.Name}: buy-in out, prize in`);
    assert.equal(room.occupantAt(mine.Seat)?.id, who.me.Id, 'a person out keeps the seat to watch');
  }
  // Booking a place again pays nothing.
  const ledger = createTournamentLedger({ db: s.server.db, store: s.server.store, now: () => 0, log: { warn() {} } });
  const mineA = places.find((p) => p.Id === A.me.Id);
  const afterA = await balanceOf(s, A.me.Id);
  assert.equal(await ledger.finish(room.tournament.id, A.me.Id, 1, prizes()[0]), false);
  assert.deepEqual(await ledger.enter(room.tournament.id, [A.me.Id], SIT_AND_GO.buyIn), { paid: [A.me.Id], refused: [] });
  assert.equal(await balanceOf(s, A.me.Id), afterA, 'no second buy-in and no second prize');
  assert.deepEqual(await ledger.entry(room.tournament.id, A.me.Id), { place: mineA.Place, prize: mineA.Prize, finished: true });
  // Each hand dealt in counts for experience as at a cash table.
  const dealtA = A.c.all('PassCard').filter((e) => e.data.Shuffle.split(',')[a.seat] !== '-1').length;
  assert.equal((await s.server.store.byId(A.me.Id)).hands_played, dealtA);

  // Once over and left, the table closes and the lobby offers a new Sit & Go.
  A.c.send('PlayerLeave', { Id: String(A.me.Id) });
  B.c.send('PlayerLeave', { Id: String(B.me.Id) });
  await A.c.flush();
  await B.c.flush();
  assert.equal(s.server.lobby.get(a.room), undefined);
  assert.notEqual((await A.c.request('SitAndGoLobby', { ID: String(A.me.Id) }, 'SitAndGoLobby')).data.Room, a.room);
});

test('a player who leaves a running Sit & Go is blinded away, still places and is paid once, and may sit elsewhere', async (t) => {
  const s = await startTestServer({ seed: 9, pace: scaledPace(0.05), sitAndGoWaitMs: 2000 });
  t.after(() => s.close());
  const A = await s.signedIn('leaver@example.org');
  const W = await s.signedIn('watcher@example.org');
  const before = await balanceOf(s, A.me.Id);
  const a = await enterSitAndGo(A.c, A.me);
  const w = await enterSitAndGo(W.c, W.me);
  const room = s.server.lobby.get(a.room);
  await until(s, W.c, () => {}, () => room.tournament.running && W.c.all('PassCard').length > 0, 'the first hand');

  A.c.send('PlayerLeave', { Id: String(A.me.Id) });
  assert.equal((await A.c.next('PlayerLeave')).data.Seat, a.seat, 'the leaver goes back to the menu');
  await A.c.flush();
  const seat = room.occupantAt(a.seat);
  assert.equal(seat.id, A.me.Id, 'the seat is kept');
  assert.equal(seat.kind, 'away');
  assert.equal(s.server.lobby.seatedRoom(A.me.Id), null, 'the account is free for other tables');

  // The table goes on without the leaver's socket: blinds posted in turn, every turn folded or checked at once.
  const since = W.c.events.length;
  const watch = shover(W.c, W.me, w.room, w.seat);
  await until(s, W.c, watch, () => room.tournament.status === 'finished', 'the end');
  await room.settled();
  const hands = W.c.all('BlindBet', since).map((e) => e.data);
  assert.ok(hands.some((h) => h.SmallBlindseat === a.seat || h.BigBlindseat === a.seat), 'the leaver posts blinds');
  const actions = W.c.events.slice(since).filter((e) => ['BET', 'RAISE', 'ALLIN'].includes(e.name) && e.data.Seat === a.seat);
  assert.deepEqual(actions, [], 'the leaver never puts chips in beyond the blinds');
  const place = W.c.all('SitAndGoPlace').map((e) => e.data).find((p) => p.Id === A.me.Id);
  assert.ok(place, 'the leaver places');
  assert.equal(await balanceOf(s, A.me.Id), before - SIT_AND_GO.buyIn + place.Prize);

  // Meanwhile free: a cash table seats the account.
  const docs = await A.c.request('GetDocuments', { One: 'yes', FValue: String(10_000_000), Room: null, StartBet: null }, 'GetDocuments2');
  assert.notEqual(docs.data.Id, a.room, 'the lobby never offers a Sit & Go as a cash table');
  assert.equal((await A.c.request('CheckSeatRoom', { Room: String(docs.data.Id) })).data.Status, 'yes');
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startTestServer, enterRoom } from '../testkit/server.js';
import { scaledPace } from '../src/rooms/pace.js';

/** Plays as a calling station: check when possible, otherwise call. */
function autoPlayer(c, me, room, seat) {
  let seen = 0;
  return () => {
    for (; seen < c.events.length; seen++) {
      const e = c.events[seen];
      if (e.name === 'StartPlay' && e.data.CurrPlay === seat) c.send(e.data.MaxBet > 0 ? 'BET' : 'CHECK', { ID: String(me.Id), Room: String(room) });
    }
  };
}

/** Steps the table until `done()` holds, playing along. */
async function until(s, c, play, done, what) {
  for (let i = 0; i < 2000; i++) {
    if (done()) return;
    await s.advance(100, c);
    play();
  }
  assert.fail(`never: ${what}`);
}

/**
 * The hands that started after `since`: each with its blinds, whether `seat` was dealt cards,
 * and the seat's join event sent before the hand's blinds.
 */
function handsSince(c, since, seat) {
  const hands = [];
  let join = null;
  for (const e of c.events.slice(since)) {
    if ((e.name === 'PlayerJoin' || e.name === 'WatchPlayerJoin') && e.data.Seat === seat) join = { name: e.name, ...e.data };
    if (e.name === 'BlindBet') hands.push({ blinds: e.data, dealt: null, join });
    if (e.name === 'PassCard' && hands.length) hands.at(-1).dealt = e.data.Shuffle.split(',')[seat] !== '-1';
  }
  return hands;
}

test('a player who sits out keeps the seat, is not dealt in nor posts blinds, and is back on "no"', async (t) => {
  const s = await startTestServer({ bots: 2, seed: 11, pace: scaledPace(0.1), sitOutHands: 0 });
  t.after(() => s.close());
  const A = await s.signedIn('resting@example.org');
  const { room, seat } = await enterRoom(A.c, A.me);
  const play = autoPlayer(A.c, A.me, room, seat);
  await until(s, A.c, play, () => A.c.all('PassCard').length > 0, 'a first hand');

  // Asked mid-hand: the running hand plays on with the player in it; the table hears at once.
  A.c.send('SitOut', { ID: String(A.me.Id), Room: String(room), SitOut: 'yes' });
  const told = await A.c.next('SitOut');
  assert.deepEqual(told.data, { Seat: seat, SitOut: 1 });
  const lobbyRoom = s.server.lobby.get(room);
  assert.ok(lobbyRoom.hand.participants.has(seat), 'still in the running hand');

  const since = A.c.events.length;
  await until(s, A.c, play, () => A.c.all('Reset', since).length >= 3, 'three more hands end');
  const out = handsSince(A.c, since, seat).slice(0, 2);
  assert.equal(out.length, 2);
  for (const h of out) {
    assert.equal(h.dealt, false, 'no cards while sitting out');
    assert.ok(h.blinds.SmallBlindseat !== seat && h.blinds.BigBlindseat !== seat, 'no blind while sitting out');
    assert.deepEqual([h.join.name, h.join.Wait, h.join.SitOut], ['WatchPlayerJoin', 1, 1], 'every hand says the seat sits out');
  }
  assert.equal(lobbyRoom.seatOf(A.me.Id), seat, 'the seat is kept');

  A.c.send('SitOut', { ID: String(A.me.Id), Room: String(room), SitOut: 'no' });
  assert.deepEqual((await A.c.next('SitOut', (d) => d.SitOut === 0)).data, { Seat: seat, SitOut: 0 });
  const back = A.c.events.length;
  await until(s, A.c, play, () => handsSince(A.c, back, seat).some((h) => h.dealt), 'a hand dealt to the player again');
  const dealtHand = handsSince(A.c, back, seat).find((h) => h.dealt);
  assert.deepEqual([dealtHand.join.name, dealtHand.join.SitOut], ['PlayerJoin', 0]);

  // Requests out of shape change nothing.
  A.c.send('SitOut', { ID: String(A.me.Id), Room: String(room), SitOut: 'maybe' });
  A.c.send('SitOut', { ID: String(A.me.Id + 1), Room: String(room), SitOut: 'yes' });
  A.c.send('SitOut', { ID: String(A.me.Id), Room: String(room + 1), SitOut: 'yes' });
  await A.c.flush();
  assert.ok(!lobbyRoom.occupantAt(seat).sittingOut);
  assert.equal(A.c.all('SitOut').length, 2);
});

test('the server stands up a player who sat out the set number of hands, and says why', async (t) => {
  const s = await startTestServer({ bots: 2, seed: 12, pace: scaledPace(0.1), sitOutHands: 2 });
  t.after(() => s.close());
  const A = await s.signedIn('away@example.org');
  const { room, seat } = await enterRoom(A.c, A.me);
  A.c.send('SitOut', { ID: String(A.me.Id), Room: String(room), SitOut: 'yes' });
  await A.c.next('SitOut');
  const play = () => {};
  await until(s, A.c, play, () => A.c.all('StandUp').length > 0, 'the stand-up');
  assert.deepEqual(A.c.all('StandUp')[0].data, { Seat: seat, Reason: 'sat-out', Hands: 2 });
  assert.equal(handsSince(A.c, 0, seat).filter((h) => h.dealt === false).length, 2, 'two hands sat out, then stood up');
  assert.equal((await A.c.next('PlayerLeave', (d) => d.Seat === seat)).data.Seat, seat);
  assert.equal(s.server.lobby.seatedRoom(A.me.Id), null);
  assert.equal((await s.server.store.byId(A.me.Id)).chips, 50_000_000, 'nothing was bet while sitting out');
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startTestServer, enterRoom } from '../testkit/server.js';

/** Plays as a calling station: check when possible, otherwise call. */
function autoPlayer(c, me, room, seat, { skip = () => false } = {}) {
  let seen = 0;
  return () => {
    for (; seen < c.events.length; seen++) {
      const e = c.events[seen];
      if (e.name === 'StartPlay' && e.data.CurrPlay === seat && !skip(e)) {
        c.send(e.data.MaxBet > 0 ? 'BET' : 'CHECK', { ID: String(me.Id), Room: String(room) });
      }
    }
  };
}

test('a full hand between two scripted clients and a bot, each deck built for its recipient', async (t) => {
  const s = await startTestServer({ bots: 1, seed: 7 });
  t.after(() => s.close());
  const A = await s.signedIn('alice@example.org');
  const B = await s.signedIn('bruno@example.org');
  const ea = await enterRoom(A.c, A.me);
  const eb = await enterRoom(B.c, B.me);
  assert.equal(ea.room, eb.room, 'the liveliest room is offered first');
  assert.notEqual(ea.seat, eb.seat);
  // The newcomer learns of everyone already seated; the others learn of the newcomer.
  assert.ok(B.c.all('PlayerJoin').some((e) => e.data.Seat === ea.seat && e.data.Name === A.me.Name));
  await A.c.flush();
  assert.ok(A.c.all('PlayerJoin').some((e) => e.data.Seat === eb.seat && e.data.Chips === 50_000_000));

  const room = s.server.lobby.get(ea.room);
  const players = [autoPlayer(A.c, A.me, ea.room, ea.seat), autoPlayer(B.c, B.me, eb.room, eb.seat)];
  let sawShowdown = false;
  for (let hand = 0; hand < 12 && !sawShowdown; hand++) {
    const sinceA = A.c.events.length;
    const sinceB = B.c.events.length;
    for (let i = 0; i < 400; i++) {
      await s.advance(250, A.c);
      await B.c.flush();
      players.forEach((p) => p());
      if (A.c.all('Reset', sinceA).length && B.c.all('Reset', sinceB).length) break;
    }
    const order = A.c.events.slice(sinceA).map((e) => e.name).filter((n) => n !== 'AppInfo');
    assert.ok(order.indexOf('BlindBet') < order.indexOf('PassCard'), order.join());
    assert.ok(order.indexOf('WIN') < order.indexOf('StartWinShare') && order.indexOf('StartWinShare') < order.indexOf('Reset'));
    const deck = room.hand.state.deck;
    for (const [x, seat] of [[A, ea.seat], [B, eb.seat]]) {
      const shuffle = x.c.all('PassCard', x === A ? sinceA : sinceB)[0].data.Shuffle.split(',');
      assert.equal(shuffle.length, 52);
      const real = shuffle.map((v, i) => [v, i]).filter(([v]) => v !== '-1');
      assert.deepEqual(real, [[String(deck[seat]), seat], [String(deck[seat + 5]), seat + 5]], 'only the own two hole cards carry values');
    }
    const opens = A.c.all('CenterCardOpen', sinceA);
    assert.deepEqual(opens.map((e) => e.data.Cards).join(',').split(',').filter(Boolean).map(Number), deck.slice(12, 12 + room.hand.state.board.length));
    const reveals = A.c.all('RevealCards', sinceA);
    if (reveals.length) {
      sawShowdown = true;
      assert.ok(order.lastIndexOf('RevealCards') < order.indexOf('StartWinShare'));
      for (const r of reveals) assert.equal(r.data.Cards, `${deck[r.data.Seat]},${deck[r.data.Seat + 5]}`);
      assert.ok(A.c.all('ChipsShare', sinceA).every((e) => typeof e.data.StrName === 'string' && e.data.StrName.length > 0));
    }
    // The balances are the stacks, stored after every hand.
    for (const [x, seat] of [[A, ea.seat], [B, eb.seat]]) assert.equal((await s.server.store.byId(x.me.Id)).chips, room.occupantAt(seat).stack);
  }
  assert.ok(sawShowdown, 'a showdown happened within twelve hands');
  assert.ok((await s.server.store.byId(A.me.Id)).hands_played >= 1);
});

test('forged and malformed actions are refused and leave the hand unchanged', async (t) => {
  const s = await startTestServer({ bots: 2, seed: 11 });
  t.after(() => s.close());
  const A = await s.signedIn('mallory@example.org');
  const other = await s.signedIn('victim@example.org');
  const { room: roomId, seat } = await enterRoom(A.c, A.me);
  const room = s.server.lobby.get(roomId);
  let turn = null;
  for (let i = 0; i < 400 && !turn; i++) {
    await s.advance(250, A.c);
    turn = A.c.all('StartPlay').find((e) => e.data.CurrPlay === seat);
  }
  assert.ok(turn, 'the scripted player gets a turn');
  const { MaxBet, Chips, MinRaise } = turn.data;
  const id = String(A.me.Id);
  const r = String(roomId);
  const forged = [
    ['RAISE', { Raise: '-5', Room: r, ID: id }, 'negative'],
    ['RAISE', { Raise: '1.5', Room: r, ID: id }, 'fractional'],
    ['RAISE', { Raise: 'lots', Room: r, ID: id }, 'not a number'],
    ['RAISE', { Raise: '1e9', Room: r, ID: id }, 'exponent'],
    ['RAISE', { Raise: String(Chips + 1), Room: r, ID: id }, 'more than the stack'],
    ['RAISE', { Raise: String(MinRaise - 1), Room: r, ID: id }, 'below the minimum raise'],
    ['RAISE', { Raise: 5000, Room: r, ID: id }, 'JSON number instead of text, still below the minimum'],
    ['BET', { ID: String(other.me.Id), Room: r }, 'for another account'],
    ['BET', { ID: id, Room: String(roomId + 1) }, 'for another room'],
    ['FOLD', { ID: id }, 'no room'],
    ['FOLD', { ID: [id], Room: r }, 'wrong type'],
    ...(MaxBet > 0 ? [['CHECK', { ID: id, Room: r }, 'check facing a bet']] : []),
  ];
  const before = structuredClone(room.hand.state);
  for (const [name, rec, why] of forged) {
    A.c.send(name, rec);
    await A.c.flush();
    assert.deepEqual(room.hand.state, before, why);
    assert.equal(room.turnSeat(), seat, `${why}: the turn stays open`);
  }
  // A refused request shows the turn again so the player can choose anew.
  assert.ok(A.c.all('StartPlay').filter((e) => e.data.CurrPlay === seat).length > 1);
  // A legal action goes through once; its replay is out of turn.
  A.c.send('BET', { ID: id, Room: r });
  await A.c.flush();
  assert.notDeepEqual(room.hand.state, before);
  const after = structuredClone(room.hand.state);
  A.c.send('BET', { ID: id, Room: r });
  await A.c.flush();
  assert.deepEqual(room.hand.state, after, 'the replay changes nothing');
  assert.ok(s.logged(/refuse \S+ BET: not this player's turn/));
  assert.ok(s.logged(/refuse \S+ BET: identity: ID \d+ is not the signed-in account/));
});

test('the turn timer acts for a player who does not, after the time bank the hand grants once', async (t) => {
  const cases = [
    { name: 'default time bank', options: {}, bankMs: 20_000, shown: 20, timer: 10 },
    { name: 'a shorter bank (--time-bank 10)', options: { timeBank: 10 }, bankMs: 10_000, shown: 10, timer: 10 },
    { name: 'no bank (--time-bank 0)', options: { timeBank: 0 }, bankMs: 0, shown: 0, timer: 10 },
    // The timer says the turn time the table gives, less the second kept for the network.
    { name: 'a longer turn (--turn-ms 30000)', options: { turnMs: 30_000 }, bankMs: 20_000, shown: 20, timer: 29 },
    { name: 'a shorter turn (--turn-ms 4000)', options: { turnMs: 4000, timeBank: 0 }, bankMs: 0, shown: 0, timer: 3 },
  ];
  for (const { name, options, bankMs, shown, timer } of cases) {
    const s = await startTestServer({ bots: 1, seed: 3, ...options });
    t.after(() => s.close());
    const A = await s.signedIn(`sleepy-${shown}@example.org`);
    const { seat } = await enterRoom(A.c, A.me);
    const ownTurn = async (since) => {
      for (let i = 0; i < 400; i++) {
        const turn = A.c.all('CurrPlay', since).find((e) => e.data.CurrentSeat === seat);
        if (turn) return turn;
        await s.advance(250, A.c);
      }
      throw new Error(`${name}: no turn came`);
    };
    const forcedAfter = (since) => A.c.events.slice(since).find((e) => ['FOLD', 'CHECK'].includes(e.name) && e.data.Seat === seat);
    const first = await ownTurn(0);
    assert.deepEqual([first.data.Timer, first.data.TimeBank], [timer, shown], `${name}: the timer and the bank behind it`);
    const turn = A.c.all('StartPlay').findLast((e) => e.data.CurrPlay === seat);
    const since = A.c.events.length;
    await s.advance(s.server.pace.turn + bankMs - 500, A.c);
    assert.equal(forcedAfter(since), undefined, `${name}: not before the turn time and the bank are up`);
    await s.advance(1000, A.c);
    assert.equal(forcedAfter(since)?.name, turn.data.MaxBet > 0 ? 'FOLD' : 'CHECK', `${name}: then the table acts`);
  }
});

test('the time bank is granted once a hand: spent on one turn, the next turn of that hand has none', async (t) => {
  const s = await startTestServer({ bots: 0, seed: 9 });
  t.after(() => s.close());
  const A = await s.signedIn('slow@example.org');
  const B = await s.signedIn('quick@example.org');
  const ea = await enterRoom(A.c, A.me);
  const eb = await enterRoom(B.c, B.me);
  const room = s.server.lobby.get(ea.room);
  const rec = (x, e) => ({ ID: String(x.me.Id), Room: String(e.room) });
  // B always checks or calls; A calls until a turn where it may check, then lets the clock run.
  let seenB = 0;
  const bPlays = () => {
    for (; seenB < B.c.events.length; seenB++) {
      const e = B.c.events[seenB];
      if (e.name === 'StartPlay' && e.data.CurrPlay === eb.seat) B.c.send(e.data.MaxBet > 0 ? 'BET' : 'CHECK', rec(B, eb));
    }
  };
  let seenA = 0;
  let waitingOn = null;
  for (let i = 0; i < 800 && !waitingOn; i++) {
    await s.advance(250, A.c);
    await B.c.flush();
    bPlays();
    for (; seenA < A.c.events.length && !waitingOn; seenA++) {
      const e = A.c.events[seenA];
      if (e.name !== 'StartPlay' || e.data.CurrPlay !== ea.seat) continue;
      if (e.data.MaxBet > 0) A.c.send('BET', rec(A, ea));
      else waitingOn = room.hand;
    }
  }
  assert.ok(waitingOn, 'a turn where A may check');
  await A.c.flush();
  assert.equal(A.c.all('CurrPlay').at(-1).data.TimeBank, 20, 'the bank is there on the first slow turn');
  const since = A.c.events.length;
  await s.advance(s.server.pace.turn + s.server.pace.timeBank + 250, A.c);
  assert.ok(A.c.all('CHECK', since).some((e) => e.data.Seat === ea.seat), 'checked for A after the bank ran out');
  // The hand goes on (B checks along) to A's next turn in the same hand.
  let next;
  for (let i = 0; i < 80 && !next; i++) {
    await s.advance(250, A.c);
    await B.c.flush();
    bPlays();
    next = A.c.all('CurrPlay', since).find((e) => e.data.CurrentSeat === ea.seat);
  }
  assert.ok(next && room.hand === waitingOn, 'another turn of A in the same hand');
  assert.equal(next.data.TimeBank, 0, 'no bank left in this hand');
  const at = A.c.events.length;
  await s.advance(s.server.pace.turn + 250, A.c);
  assert.ok(A.c.events.slice(at).some((e) => ['CHECK', 'FOLD'].includes(e.name) && e.data.Seat === ea.seat), 'the table acts at the turn time');
});

test('leaving mid-hand folds the hand, tells the room, and books the lost blind', async (t) => {
  const s = await startTestServer({ bots: 0, seed: 5 });
  t.after(() => s.close());
  const A = await s.signedIn('stay@example.org');
  const B = await s.signedIn('quit@example.org');
  const ea = await enterRoom(A.c, A.me);
  const eb = await enterRoom(B.c, B.me);
  assert.equal(ea.room, eb.room);
  for (let i = 0; i < 40 && !A.c.all('PassCard').length; i++) await s.advance(250, A.c);
  const room = s.server.lobby.get(ea.room);
  const committed = room.hand.state.players.find((p) => p.seat === eb.seat).committed;
  assert.ok(committed > 0, 'heads-up, both post a blind');
  B.c.send('PlayerLeave', { Room: String(eb.room), Id: String(B.me.Id) });
  const own = await B.c.next('PlayerLeave');
  assert.equal(own.data.Seat, eb.seat, 'the leaver is told of its own seat and goes back to the menu');
  await A.c.next('PlayerLeave', (d) => d.Seat === eb.seat);
  await B.c.flush(); // booked before the leaver's next request is answered
  assert.equal((await s.server.store.byId(B.me.Id)).chips, 50_000_000 - committed);
  for (let i = 0; i < 60 && !A.c.all('Reset').length; i++) await s.advance(250, A.c);
  assert.equal((await s.server.store.byId(A.me.Id)).chips, 50_000_000 + committed, 'the one left wins the blinds');
});

test('entering a room: refused seat checks and the similar table', async (t) => {
  const s = await startTestServer({ bots: 4, seed: 8 });
  t.after(() => s.close());
  const A = await s.signedIn('eve@example.org');
  const { c, me } = A;
  // A stake that does not exist, a room that does not exist, skipping the seat check.
  assert.equal((await c.request('GetDocuments', { One: 'yes', FValue: '12345', Room: null, StartBet: null }, 'GetDocuments2')).data.Status, 'no');
  assert.equal((await c.request('CheckSeatRoom', { Room: '999' })).data.Status, 'no');
  c.send('PlayerJoin', { Name: 'x', Room: '1', Chips: '999999999999', Bjp: '0', Jp: '0', Avatar: 0, Frame: 0, Level: '0', Vip: '', Id: String(me.Id) });
  await c.flush();
  assert.equal(c.all('YOU').length, 0);
  // The category list: one row per stake.
  c.send('GetDocuments', { One: 'no', FValue: null, Room: null, StartBet: null });
  await c.flush();
  assert.deepEqual(c.all('GetDocuments').map((e) => e.data.EntryFee), [10e6, 100e6, 1e9, 4e9, 20e9, 100e9]);
  // Not enough chips for the 100M tables.
  const big = await c.request('GetDocuments', { One: 'yes', FValue: '100000000', Room: null, StartBet: null }, 'GetDocuments2');
  assert.equal((await c.request('CheckSeatRoom', { Room: String(big.data.Id) })).data.Status, 'no');
  // A full table of bots makes room for a person; the similar table is another room of the stake.
  const e = await enterRoom(c, me);
  assert.equal(s.server.lobby.get(e.room).occupants().length, 5);
  c.send('PlayerLeave', { Room: '', Id: String(me.Id) });
  const sim = await c.request('GetDocuments', { One: 'similar', FValue: null, Room: String(e.room), StartBet: '10000000' }, 'GetDocuments3');
  assert.equal(sim.data.Status, 'yes');
  assert.equal(sim.data.EntryFee, 10_000_000);
  assert.notEqual(sim.data.Id, e.room);
});

test('a player who cannot cover the big blind is told "NoChipsRemove" and stood up', async (t) => {
  const s = await startTestServer({ bots: 1, seed: 4 });
  t.after(() => s.close());
  const A = await s.signedIn('broke@example.org');
  const { seat } = await enterRoom(A.c, A.me);
  // Chips spent elsewhere before the hand starts: the stack follows the balance.
  await s.server.db.run('UPDATE accounts SET chips = 1000 WHERE id = ?', A.me.Id);
  for (let i = 0; i < 20 && !A.c.all('NoChipsRemove').length; i++) await s.advance(250, A.c);
  assert.equal(A.c.all('NoChipsRemove').length, 1);
  assert.equal((await A.c.next('PlayerLeave')).data.Seat, seat);
  assert.equal(s.server.lobby.seatedRoom(A.me.Id), null);
  assert.equal((await s.server.store.byId(A.me.Id)).chips, 1000);
});

test('a newcomer is sent to a new table, not to a full one whose bot is in the running hand', async (t) => {
  const s = await startTestServer({ bots: 1, seed: 5 });
  t.after(() => s.close());
  const seated = [];
  for (const name of ['full-a', 'full-b', 'full-c', 'full-d']) {
    const x = await s.signedIn(`${name}@example.org`);
    seated.push(await enterRoom(x.c, x.me));
  }
  const room = s.server.lobby.get(seated[0].room);
  assert.ok(seated.every((e) => e.room === room.id) && room.occupants().length === 5, 'four people and the bot fill the table');
  for (let i = 0; i < 100 && !room.handRunning(); i++) await s.advance(100);
  assert.ok(room.bots().every((b) => room.inHand(b.seat)), 'the bot plays the running hand');
  const late = await s.signedIn('full-late@example.org');
  const entered = await enterRoom(late.c, late.me);
  assert.notEqual(entered.room, room.id, 'a seat at another table');
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startTestServer, enterRoom } from '../testkit/server.js';
import { talkText, MAX_TALK_CHARS, TALK_RATE, BIG_POT_BLINDS } from '../src/talk/table_talk.js';
import { createTableTalk } from '../src/talk/table_talk.js';
import { RefusedError } from '../src/util/validate.js';
import { manualScheduler } from '../src/util/clock.js';
import { seededRandom } from '../src/util/random.js';

async function seated(s, email, stake) {
  const x = await s.signedIn(email);
  if (stake) s.server.store.credit(x.me.Id, stake);
  const e = await enterRoom(x.c, x.me, stake);
  return { ...x, room: e.room, seat: e.seat };
}

const say = (x, fields) => x.c.send('TableTalk', { ID: String(x.me.Id), Room: String(x.room), Phrase: null, Line: null, ...fields });

test('table talk reaches the people at that table only, the sender too', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const A = await seated(s, 'ana@example.org');
  const B = await seated(s, 'ben@example.org');
  // Another stake, another table.
  const C = await seated(s, 'cy@example.org', 100_000_000);
  assert.equal(A.room, B.room);
  assert.notEqual(A.room, C.room);

  say(A, { Phrase: 'nice-hand' });
  const heard = await B.c.next('TableTalk');
  assert.deepEqual(heard.data, { Seat: A.seat, Id: A.me.Id, Name: A.me.Name, Phrase: 'nice-hand', Line: null });
  assert.equal((await A.c.next('TableTalk')).data.Phrase, 'nice-hand');
  say(B, { Line: '  all in soon  ' });
  assert.equal((await A.c.next('TableTalk', (d) => d.Line !== null)).data.Line, 'all in soon', 'outer spaces trimmed');
  await C.c.flush();
  assert.equal(C.c.all('TableTalk').length, 0);

  // Only to one's own table, as oneself.
  C.c.send('TableTalk', { ID: String(C.me.Id), Room: String(A.room), Phrase: 'thanks', Line: null });
  C.c.send('TableTalk', { ID: String(A.me.Id), Room: String(C.room), Phrase: 'thanks', Line: null });
  await C.c.flush();
  await A.c.flush();
  assert.equal(A.c.all('TableTalk').length, 2);
  assert.ok(s.logged(/refuse \S+ TableTalk: not seated in room/));
  assert.ok(s.logged(/refuse \S+ TableTalk: identity/));
});

test('table talk refuses, and says why: unknown phrases, long or unsafe text, too many lines', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const A = await seated(s, 'ana@example.org');
  const B = await seated(s, 'ben@example.org');
  const cases = [
    [{ Phrase: 'insult' }, 'talk-invalid'],
    [{ Line: 'x'.repeat(MAX_TALK_CHARS + 1) }, 'talk-length'],
    [{ Line: 'look \u202eereh' }, 'talk-invalid'],
    [{ Line: 'two\nlines' }, 'talk-invalid'],
    [{ Line: '   ' }, 'talk-invalid'],
  ];
  for (const [fields, reason] of cases) {
    say(A, fields);
    const r = await A.c.next('Refused', (d) => d.Event === 'TableTalk', 5000, { since: A.c.events.length });
    assert.equal(r.data.Reason, reason, JSON.stringify(fields));
    assert.ok(r.data.Message.length > 0);
  }
  // Neither both nor none of the two.
  say(A, { Phrase: 'thanks', Line: 'thanks' });
  say(A, {});
  await A.c.flush();
  assert.ok(s.logged(/refuse \S+ TableTalk: exactly one of Phrase and Line/));
  await B.c.flush();
  assert.equal(B.c.all('TableTalk').length, 0, 'nothing refused is relayed');

  // A burst, then one line per interval.
  for (let i = 0; i < TALK_RATE.burst + 1; i++) say(A, { Phrase: 'hello' });
  const refused = await A.c.next('Refused', (d) => d.Reason === 'talk-rate');
  assert.ok(refused);
  await B.c.flush();
  assert.equal(B.c.all('TableTalk').length, TALK_RATE.burst);
  s.sched.advance(1000 / TALK_RATE.ratePerSecond);
  say(A, { Phrase: 'thanks' });
  assert.equal((await B.c.next('TableTalk', (d) => d.Phrase === 'thanks')).data.Seat, A.seat);
});

test('a line may hold any printable text up to the limit, and no control or direction mark', () => {
  const ok = ['gg wp', 'Ça va ? ♠♥', '好运', 'a'.repeat(MAX_TALK_CHARS), '🂡'.repeat(MAX_TALK_CHARS)];
  for (const v of ok) assert.equal(talkText(v), v);
  const refused = ['\u0007bell', 'tab\there', 'c1\u0085', 'del\u007f', '\u200fmark', 'iso\u2066late', 'line\u2028break', 'b\ufeffom', 'lone \ud800 half', 'x'.repeat(MAX_TALK_CHARS) + 'y'];
  for (const v of refused) assert.throws(() => talkText(v), RefusedError, JSON.stringify(v));
});

// A table of bots and one person, without the engine: who sits where, who won the last hand.
function botTable(bigBlind = 100) {
  const heard = [];
  const seats = [
    { kind: 'human', id: 1, seat: 0, name: 'Ana' },
    { kind: 'bot', id: 1001, seat: 1, name: 'Bot Ada' },
    { kind: 'bot', id: 1002, seat: 2, name: 'Bot Boole' },
  ];
  const room = {
    id: 1,
    closed: false,
    bigBlind,
    hand: null,
    bots: () => seats.filter((o) => o.kind === 'bot'),
    occupantAt: (seat) => seats.find((o) => o.seat === seat) ?? null,
    seatOf: (id) => seats.find((o) => o.id === id)?.seat ?? -1,
    presenter: { broadcast: (name, rec) => heard.push({ name, ...rec }) },
  };
  return { room, heard };
}

test('bots answer a greeting now and then, thank for praise of their win, and praise a big pot they lost', () => {
  const sched = manualScheduler(0);
  const { room, heard } = botTable();
  const talk = createTableTalk({ lobby: { seatedRoom: () => room }, scheduler: sched, rng: seededRandom(5), log: null, rate: { ratePerSecond: 100, burst: 100 } });
  const ana = { account: { id: 1 } };
  const hello = () => talk.handlers.TableTalk(ana, { ID: '1', Room: '1', Phrase: 'hello', Line: null });
  for (let i = 0; i < 20; i++) {
    hello();
    sched.advance(5000);
  }
  const answers = heard.filter((h) => h.Id !== 1);
  assert.ok(answers.length > 0 && answers.length < 20, `some greetings answered: ${answers.length}`);
  assert.ok(answers.every((h) => h.Phrase === 'hello' && h.Line === null));

  // Bot Ada wins a pot of 20 big blinds from Bot Boole and Ana.
  const hand = (startAda, endAda, startBoole, endBoole) => {
    room.hand = { participants: new Map([[1, { id: 1001, startStack: startAda }], [2, { id: 1002, startStack: startBoole }]]) };
    talk.handEnded(room, { players: [{ seat: 1, stack: endAda }, { seat: 2, stack: endBoole }] });
    sched.advance(5000);
  };
  const big = BIG_POT_BLINDS * room.bigBlind;
  heard.length = 0;
  for (let i = 0; i < 10; i++) hand(1000, 1000 + big, 1000 + big, 1000);
  const praise = heard.filter((h) => h.Phrase === 'nice-hand');
  assert.ok(praise.length > 0 && praise.every((h) => h.Id === 1002), 'the loser praises, never the winner');
  heard.length = 0;
  for (let i = 0; i < 10; i++) hand(1000, 1000 + big - 1, 1000 + big - 1, 1000);
  assert.equal(heard.length, 0, 'a smaller pot goes without a word');

  // Ana praises Ada's win: Ada thanks her now and then; Boole, who lost, never does.
  hand(1000, 1000 + big - 1, 1000 + big - 1, 1000);
  heard.length = 0;
  for (let i = 0; i < 10; i++) {
    talk.handlers.TableTalk(ana, { ID: '1', Room: '1', Phrase: 'nice-hand', Line: null });
    sched.advance(5000);
  }
  const thanks = heard.filter((h) => h.Phrase === 'thanks');
  assert.ok(thanks.length > 0 && thanks.every((h) => h.Id === 1001));

  // A bot that stood up meanwhile says nothing.
  hand(1000, 1000 + big, 1000 + big, 1000);
  room.closed = true;
  heard.length = 0;
  sched.advance(5000);
  assert.equal(heard.length, 0);
});

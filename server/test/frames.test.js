import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startServerProcess } from '../testkit/process.js';
import { startTestServer } from '../testkit/server.js';
import { connectRaw } from '../testkit/raw.js';
import { connectClient } from '../testkit/client.js';
import { decodeRecord } from '../src/net/transport.js';

const nestArrays = (n, inner = '0') => '['.repeat(n) + inner + ']'.repeat(n);
const nestObjects = (n, inner = '1') => '{"a":'.repeat(n) + inner + '}'.repeat(n);
const asText = (json) => JSON.stringify(json);
const placeholder = '{"_placeholder":true,"num":0}';

// Each row: a name, the event, and its arguments as JSON texts (or a binary event: a header
// text and the attachment). All fit in one WebSocket message.
const HOSTILE = [
  ['arrays 5,000 deep as the argument', 'AppInfo', [nestArrays(5000)]],
  ['objects 3,000 deep as the argument', 'AppInfo', [nestObjects(3000)]],
  ['objects 3,000 deep inside a record', 'VerifyUser', [`{"Email":"x@y.z","Password":${nestObjects(3000)}}`]],
  ['objects 3,000 deep in a second argument', 'AppInfo', ['"{}"', nestObjects(3000)]],
  ['a JSON text of objects 8,000 deep', 'VerifyUser', [asText(nestObjects(8000))]],
  ['a JSON text of arrays 30,000 deep', 'UserRegister', [asText(nestArrays(30_000))]],
  ['9 levels, one past the bound', 'AppInfo', [nestObjects(9)]],
  ['an array of 6,000 values in a record', 'AppInfo', [`{"a":[${new Array(6000).fill(0).join(',')}]}`]],
  ['a binary attachment 3,000 deep', 'AppInfo', null, { header: `451-["AppInfo",${nestArrays(3000, placeholder)}]` }],
  ['a binary attachment as the record', 'AppInfo', null, { header: `451-["AppInfo",${placeholder}]` }],
];
const SIGNED_IN = ['WriteMessage', 'TransferChips', 'PurchaseChips', 'ChipsLeader'];

test('argument bounds: depth, count and size in every form, every argument', () => {
  const nested = (n) => JSON.parse(nestObjects(n));
  const values = (n) => ({ a: new Array(n - 2).fill(0) }); // the record and its array count too
  const cases = [
    ['8 levels as an object', [nested(8)], null],
    ['9 levels as an object', [nested(9)], 'nested deeper than 8'],
    ['9 levels as a JSON text', [nestObjects(9)], 'nested deeper than 8'],
    ['9 levels in a second argument', ['{}', nested(9)], 'nested deeper than 8'],
    ['4,096 values', [values(4096)], null],
    ['4,097 values', [values(4097)], 'more than 4096 values'],
    ['70,000 characters inside an object', [{ a: 'x'.repeat(70_000) }], 'payload too large'],
    ['a 70,000-byte buffer in a record', [{ a: Buffer.alloc(70_000) }], 'payload too large'],
    ['a small buffer in a record', [{ a: Buffer.alloc(10) }], null],
    ['a buffer as the record', [Buffer.alloc(10)], 'payload is not a JSON text'],
  ];
  for (const [label, args, error] of cases) assert.equal(decodeRecord(args).error ?? null, error, label);
});

async function sendHostile(raw, [, event, args, binary]) {
  if (binary) {
    raw.frame(binary.header);
    raw.frame(Buffer.from([1, 2, 3]));
  } else raw.emit(event, ...args);
}

test('no frame stops the server: hostile arguments before and after sign-in', { timeout: 120_000 }, async (t) => {
  const proc = await startServerProcess(['--port', '0', '--memory', '--bots', '0']);
  t.after(() => proc.child.kill('SIGKILL'));
  let exited = null;
  proc.exited.then((r) => (exited = r));
  const bystander = await connectClient(proc.port);
  t.after(() => bystander.close());
  const account = { Email: 'hostile@example.org', Password: 'long enough 1' };
  const signIn = async (event, record) => {
    const raw = await connectRaw(proc.port);
    raw.emit(event, asText(JSON.stringify(record)));
    const reply = (await raw.next('VerifyUser')).data;
    assert.equal(reply.Status, 'yes');
    return { raw, me: reply };
  };
  let { raw: signedIn, me } = await signIn('UserRegister', { Name: '', ...account, Login: null });

  const rows = [
    ...HOSTILE.map((row) => ({ row, signed: false })),
    ...HOSTILE.map((row, i) => ({ row: [row[0], SIGNED_IN[i % SIGNED_IN.length], row[2], row[3] && { header: row[3].header.replace('AppInfo', SIGNED_IN[i % SIGNED_IN.length]) }], signed: true })),
  ];
  for (const { row, signed } of rows) {
    const label = `${row[0]} (${signed ? 'signed in' : 'before sign-in'})`;
    const raw = signed ? signedIn : await connectRaw(proc.port);
    await sendHostile(raw, row);
    // The same socket is still served (socket.io itself closes one that breaks its binary framing).
    raw.emit('AppInfo');
    const own = await Promise.race([raw.next('AppInfo').then(() => 'answered'), raw.closed.then(() => 'closed')]);
    if (!row[3]) assert.equal(own, 'answered', label);
    assert.equal((await bystander.request('AppInfo', '{"S":null}')).data.Version, '1.0.0', label);
    assert.equal(exited, null, `${label}: the server exited\n${proc.output.slice(-2000)}`);
    if (!signed) raw.close();
    else if (own === 'closed') ({ raw: signedIn } = await signIn('VerifyUser', account));
  }
  assert.match(proc.output, /refuse \S+ AppInfo: nested deeper than 8/);
  assert.match(proc.output, /refuse \S+ AppInfo: more than 4096 values/);
  assert.doesNotMatch(proc.output, / ERROR /);
  // The signed-in socket is still its account's.
  signedIn.emit('UpdatePlayerData', asText(JSON.stringify({ S: String(me.Id) })));
  assert.equal((await signedIn.next('UpdatePlayerData')).data.ID, me.Id);
  signedIn.close();
});

test('a handler that throws ends only its request, with a logged error', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  s.server.handlers.GETVIP = () => {
    throw new Error('broken on purpose');
  };
  const A = await s.signedIn('thrower@example.org');
  A.c.send('GETVIP', { Email: A.me.Email });
  assert.equal((await A.c.flush()).data.Version, '1.0.0');
  assert.ok(s.logged(/ERROR handler GETVIP failed: Error: broken on purpose/));
});

test('a client under its rate is not dropped when the event loop stalls; a flood is logged once per window', { timeout: 30_000 }, async (t) => {
  const proc = await startServerProcess(['--port', '0', '--memory', '--bots', '0']);
  t.after(() => proc.child.kill('SIGKILL'));
  const steady = await connectClient(proc.port);
  t.after(() => steady.close());
  // 100 requests at 25 a second (under the 40 allowed, more than the burst of 80) while the
  // server cannot run: they reach it all at once when it resumes.
  // A round trip first: the server has taken the connection before it is stopped.
  await steady.request('AppInfo', '{"S":null}');
  proc.child.kill('SIGSTOP');
  for (let i = 0; i < 100; i++) {
    steady.send('AppInfo', '{"S":null}');
    await new Promise((r) => setTimeout(r, 40));
  }
  proc.child.kill('SIGCONT');
  await steady.next('AppInfo', () => steady.all('AppInfo').length === 101, 10_000).catch(() => {});
  assert.equal(steady.all('AppInfo').length, 101, 'every request of the steady client answered');
  assert.doesNotMatch(proc.output, /drop \S+ AppInfo: rate limit/);

  // A flood without a stall is still cut, and logged when it starts and once a window after.
  const flood = await connectClient(proc.port);
  t.after(() => flood.close());
  for (let i = 0; i < 3000; i++) flood.send('AppInfo', '{"S":null}');
  await proc.waitFor(/drop \S+ AppInfo: rate limit \(2\d{3} dropped\)/, 5000);
  const lines = proc.output.split('\n').filter((l) => l.includes(`drop ${flood.socket.id}`));
  // One line when it starts, then at most one a second however long the server takes to read it.
  const span = (Date.parse(lines.at(-1).slice(0, 24)) - Date.parse(lines[0].slice(0, 24))) / 1000;
  assert.ok(lines.length >= 2 && lines.length <= Math.floor(span) + 2, lines.join('\n'));
  assert.ok(flood.all('AppInfo').length < 200);
});

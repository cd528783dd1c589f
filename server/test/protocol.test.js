// The server against the client's list of the protocol (docs/protocol.json): it routes
// exactly the requests the list has, and what it sends is held to the list in every test
// run (testkit/server.js fails a test whose server sent an event or a field the list does
// not name).

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ROUTES } from '../src/app.js';
import { PROTOCOL, protocolFaults, watchServerEmits } from '../testkit/protocol.js';
import { startTestServer } from '../testkit/server.js';

test('the server routes every request of the list and no other', () => {
  const listed = new Set(PROTOCOL.requests.map((e) => e.event));
  const routed = new Set(Object.keys(ROUTES));
  assert.deepEqual([...routed].filter((n) => !listed.has(n)), [], 'routed but not in the list');
  assert.deepEqual([...listed].filter((n) => !routed.has(n)), [], 'in the list but not routed');
  // The fields a route checks against the signed-in account are fields of its record.
  const unnamed = [];
  for (const e of PROTOCOL.requests) {
    const fields = new Set((PROTOCOL.records[e.record] ?? []).map((f) => f.field));
    for (const k of Object.keys(ROUTES[e.event]?.self ?? {})) if (!fields.has(k)) unnamed.push(`${e.event}.${k}`);
  }
  assert.deepEqual(unnamed, []);
});

test('what is sent is held to the list: events, fields and their types', () => {
  const cases = [
    [['AppInfo', [{ Version: '1.0.0', UpdateURL: 'https://x' }]], []],
    [['ContinueSockets', []], []],
    [['ContinueSockets', [{ Status: 'x' }]], ['"ContinueSockets" carries a record where the list has none']],
    [['NoSuchPush', [{}]], ['"NoSuchPush" is not an event the client lists']],
    [['AppInfo', []], ['"AppInfo" without a record object']],
    [['AppInfo', [{ Version: '1', Versoin: '1' }]], ['"AppInfo" field Versoin is not in AppInfoDataResponse']],
    // A number field takes decimal text, a text field a number; nothing else.
    [['YOU', [{ Seat: '2', Wait: 0, TotalPlayer: 3 }]], []],
    [['YOU', [{ Seat: '2.5' }]], ['"YOU" field Seat is "2.5", not int32']],
    [['YOU', [{ Seat: true }]], ['"YOU" field Seat is true, not int32']],
    [['AppInfo', [{ Version: 1, UpdateURL: { a: 1 } }]], ['"AppInfo" field UpdateURL is {"a":1}, not text']],
    [['AppInfo', [{ Version: '1', SentAtUs: 5 }]], []],
  ];
  for (const [[name, args], want] of cases) assert.deepEqual(protocolFaults(name, args), want, `${name} ${JSON.stringify(args)}`);
});

test('the watch sees both ways the server sends: to one socket and to a room', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const A = await s.signedIn('watched@example.org');
  const watch = watchServerEmits(s.server.io);
  watch.take();
  const session = [...s.server.sessions].find((x) => x.account?.id === A.me.Id);
  session.emit('NoSuchReply', {});
  s.server.io.to(`acct:${A.me.Id}`).emit('NoSuchPush', { X: 1 });
  await A.c.flush();
  assert.deepEqual(watch.take().sort(), ['"NoSuchPush" is not an event the client lists', '"NoSuchReply" is not an event the client lists']);
});

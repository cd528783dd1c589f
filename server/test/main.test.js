import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startServerProcess } from '../testkit/process.js';
import { connectClient } from '../testkit/client.js';
import { parseArgs } from '../src/args.js';

test('server process: free port, AppInfo round trip, keep-alive, masked log, clean SIGTERM', async () => {
  const proc = await startServerProcess(['--port', '0', '--memory', '--bots', '3', '--keepalive-ms', '50']);
  assert.ok(proc.port > 0);
  const c = await connectClient(proc.port);
  try {
    const reply = await c.request('AppInfo', '{"S":null}');
    assert.equal(reply.data.Version, '1.0.0');
    assert.equal(typeof reply.data.UpdateURL, 'string');
    await c.next('ContinueSockets');
    c.send('VerifyUser', '{"Email":"a@b.c","Password":"hunter2-secret"}');
    await proc.waitFor(/recv \S+ VerifyUser .*a@b\.c/);
    c.send('VerifyUser', '{"Email":"x@b.c","Password":"unterminated');
    await proc.waitFor(/recv \S+ VerifyUser .*Password/);
    assert.doesNotMatch(proc.output, /hunter2|unterminated/);
    assert.match(proc.output, /recv \S+ AppInfo \{"S":null\}/);
  } finally {
    c.close();
  }
  proc.child.kill('SIGTERM');
  const { code } = await proc.exited;
  assert.equal(code, 0);
});

test('--stamp-events stamps each record with the monotonic send time; off by default', async () => {
  for (const [flag, stamps] of [[[], false], [['--stamp-events'], true]]) {
    const proc = await startServerProcess(['--port', '0', '--memory', '--bots', '0', ...flag]);
    const c = await connectClient(proc.port);
    try {
      const before = Number(process.hrtime.bigint() / 1000n);
      const reply = await c.request('AppInfo', '{"S":null}');
      const after = Number(process.hrtime.bigint() / 1000n);
      assert.equal(reply.data.Version, '1.0.0');
      if (stamps) {
        assert.ok(reply.data.SentAtUs >= before && reply.data.SentAtUs <= after, `${before} ${reply.data.SentAtUs} ${after}`);
      } else {
        assert.equal(reply.data.SentAtUs, undefined);
      }
    } finally {
      c.close();
      proc.child.kill('SIGTERM');
      await proc.exited;
    }
  }
  assert.equal(parseArgs([]).stampEvents, false);
});

test('SIGINT also ends the process with status 0', async () => {
  const proc = await startServerProcess(['--port', '0', '--memory', '--bots', '0']);
  proc.child.kill('SIGINT');
  assert.equal((await proc.exited).code, 0);
});

test('command line: defaults, values and refusals', () => {
  const d = parseArgs([]);
  assert.equal(d.port, 8021);
  assert.equal(d.host, '127.0.0.1');
  const o = parseArgs(['--port', '0', '--host', '0.0.0.0', '--memory', '--bots', '4', '--keepalive-ms', '100', '--pace-scale', '0.1']);
  assert.deepEqual([o.port, o.host, o.memory, o.bots, o.keepaliveMs, o.paceScale], [0, '0.0.0.0', true, 4, 100, 0.1]);
  assert.deepEqual([d.timeBank, parseArgs(['--time-bank', '0']).timeBank, parseArgs(['--time-bank', '25']).timeBank], [undefined, 0, 25]);
  for (const bad of [['--time-bank', '-1'], ['--time-bank', '2.5'], ['--port', 'x'], ['--port', '70000'], ['--bots', '-1'], ['--bots', '5'], ['--pace-scale', 'fast'], ['--google-audience', 'x'], ['--frobnicate'], ['--port']]) {
    assert.throws(() => parseArgs(bad), undefined, bad.join(' '));
  }
});

test('command line of a cluster process: the adapter needs a shared store and a node id', () => {
  const pg = 'postgres://felt@127.0.0.1:5432/felt';
  const o = parseArgs(['--store', pg, '--adapter', 'redis://127.0.0.1:6379', '--node-id', 'game-1', '--trust-proxy', '127.0.0.1,::1']);
  assert.deepEqual([o.storeUrl, o.adapterUrl, o.nodeId, o.trustProxy], [pg, 'redis://127.0.0.1:6379', 'game-1', ['127.0.0.1', '::1']]);
  const refusals = [
    [['--adapter', 'redis://127.0.0.1:6379', '--node-id', 'a'], /--adapter needs --store postgres/],
    [['--db', 'x.db', '--adapter', 'redis://127.0.0.1:6379', '--node-id', 'a'], /--adapter needs --store postgres/],
    [['--store', 'mysql://x/y'], /--store needs a PostgreSQL URL/],
    [['--store', pg, '--adapter', 'http://x', '--node-id', 'a'], /--adapter needs a Redis URL/],
    [['--store', pg, '--adapter', 'redis://127.0.0.1:6379'], /--adapter needs --node-id/],
    [['--store', pg, '--adapter', 'redis://127.0.0.1:6379', '--node-id', 'no spaces'], /--node-id needs/],
    [['--node-id', 'a'], /needs --adapter/],
    [['--trust-proxy', 'haproxy.local'], /--trust-proxy needs IP addresses/],
  ];
  for (const [args, message] of refusals) assert.throws(() => parseArgs(args), message, args.join(' '));
});

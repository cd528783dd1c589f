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
  for (const bad of [['--port', 'x'], ['--port', '70000'], ['--bots', '-1'], ['--bots', '5'], ['--pace-scale', 'fast'], ['--google-audience', 'x'], ['--frobnicate'], ['--port']]) {
    assert.throws(() => parseArgs(bad), undefined, bad.join(' '));
  }
});

test('--stamp-events adds the monotonic send time in microseconds after each record, and only then', async () => {
  assert.equal(parseArgs([]).stampEvents, false);
  for (const [flags, stamped] of [[['--stamp-events'], true], [[], false]]) {
    const proc = await startServerProcess(['--port', '0', '--memory', '--bots', '0', ...flags]);
    const c = await connectClient(proc.port);
    try {
      const before = Number(process.hrtime.bigint() / 1000n);
      const reply = await c.request('AppInfo', '{"S":null}');
      const after = Number(process.hrtime.bigint() / 1000n);
      assert.equal(reply.data.Version, '1.0.0');
      if (stamped) {
        assert.equal(reply.args.length, 2);
        assert.ok(Number.isSafeInteger(reply.args[1]));
        assert.ok(reply.args[1] >= before && reply.args[1] <= after, `${before} <= ${reply.args[1]} <= ${after}`);
      } else {
        assert.equal(reply.args.length, 1);
      }
    } finally {
      c.close();
      proc.child.kill('SIGTERM');
      await proc.exited;
    }
  }
});

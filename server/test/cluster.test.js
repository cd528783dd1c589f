// The game server as a cluster: real PostgreSQL, Redis, three server processes and HAProxy
// (testkit/cluster.js), each test bounded in time.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startCluster } from '../testkit/cluster.js';
import { connectClient } from '../testkit/client.js';
import { testStore } from '../testkit/store.js';

const KEEPALIVE_MS = 200;
// The cluster always runs on PostgreSQL: the suite's second run (FELT_TEST_STORE) need not repeat it.
const skip = testStore !== 'sqlite' && 'the cluster runs on PostgreSQL in the first run already';
let cluster;

before(async () => {
  if (skip) return;
  cluster = await startCluster(3, { args: ['--bots', '0', '--keepalive-ms', String(KEEPALIVE_MS), '--log-level', 'info'] });
});
after(async () => {
  await cluster?.stop();
});

test('HAProxy spreads players over the processes, and each socket gets one keep-alive per period', { timeout: 30_000, skip }, async () => {
  const clients = [];
  for (let i = 0; i < 3; i++) {
    const c = await connectClient(cluster.port);
    await c.request('AppInfo', '{"S":null}');
    clients.push(c);
  }
  // leastconn: with one connection each so far, the three went to three processes.
  const holders = cluster.nodes.filter((n) => /connect \S+ from 127\.0\.0\.1/.test(n.output));
  assert.equal(holders.length, 3, 'one socket on each process');
  const since = clients.map((c) => c.events.length);
  const started = Date.now();
  await new Promise((r) => setTimeout(r, 6 * KEEPALIVE_MS));
  const periods = (Date.now() - started) / KEEPALIVE_MS;
  for (const [i, c] of clients.entries()) {
    const n = c.all('ContinueSockets', since[i]).length;
    // A keep-alive sent to the whole cluster would arrive three times a period.
    assert.ok(n >= 1 && n <= periods + 1, `${n} keep-alives in ${periods.toFixed(1)} periods`);
    c.close();
  }
});

#!/usr/bin/env node
// A whole cluster on this machine: PostgreSQL, Redis, N game server processes sharing them,
// and HAProxy in front, each on a free loopback port with its data in a private folder.
// Tests import startCluster; `scripts/cluster N [server options]` runs it until Ctrl+C or
// SIGTERM and then stops everything it started.

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startPostgres, startRedis, startHaproxy } from './services.js';

const MAIN = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'src', 'main.js');

/** Starts one game server process of the cluster; resolves once it listens. */
export function startNode({ id, storeUrl, adapterUrl, args = [], logDir, port = 0 }) {
  const logFile = path.join(logDir, `${id}.log`);
  const log = fs.createWriteStream(logFile, { flags: 'a' });
  const child = spawn(process.execPath, [MAIN, '--port', String(port), '--store', storeUrl, '--adapter', adapterUrl, '--node-id', id, '--trust-proxy', '127.0.0.1', ...args], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const node = { id, child, pid: child.pid, port: null, logFile, output: '' };
  node.exited = new Promise((resolve) => child.once('exit', (code, signal) => resolve({ code, signal })));
  let seen = '';
  const keep = (d) => {
    log.write(d);
    // Only the start is held in memory (tests read it); the rest goes to the log file.
    if (node.output.length < 200_000) node.output += d;
  };
  child.stderr.on('data', keep);
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`${id} did not start:\n${node.output}`)), 20_000);
    child.stdout.on('data', (d) => {
      keep(d);
      if (node.port !== null) return;
      seen += d;
      const m = /listening on [\d.]+:(\d+)/.exec(seen);
      if (m) {
        node.port = Number(m[1]);
        clearTimeout(timer);
        resolve(node);
      }
    });
    node.exited.then(({ code, signal }) => {
      clearTimeout(timer);
      log.end();
      if (node.port === null) reject(new Error(`${id} ended with ${code ?? signal} before listening:\n${node.output}`));
    });
  });
}

async function endNode(node, signal = 'SIGTERM') {
  if (node.child.exitCode !== null || node.child.signalCode !== null) return;
  const force = setTimeout(() => node.child.kill('SIGKILL'), 5000);
  node.child.kill(signal);
  await node.exited;
  clearTimeout(force);
}

/**
 * { url (the balancer), nodes: [{ id, port, pid, child, logFile }], pg, redis, haproxy, logDir, stop() }
 * args: options given to every server process (for example ['--bots', '0']).
 */
export async function startCluster(n, { args = [] } = {}) {
  const logDir = fs.mkdtempSync(path.join(os.tmpdir(), 'felt-cluster-'));
  const started = { nodes: [] };
  const stop = async () => {
    await started.haproxy?.stop();
    await Promise.all(started.nodes.map((x) => endNode(x)));
    await started.redis?.stop();
    await started.pg?.stop();
    fs.rmSync(logDir, { recursive: true, force: true });
  };
  try {
    started.pg = await startPostgres();
    started.redis = await startRedis();
    // The first process migrates the store; the others find it ready.
    started.nodes.push(await startNode({ id: 'node1', storeUrl: started.pg.url, adapterUrl: started.redis.url, args, logDir }));
    const rest = await Promise.all(
      Array.from({ length: n - 1 }, (_, i) => startNode({ id: `node${i + 2}`, storeUrl: started.pg.url, adapterUrl: started.redis.url, args, logDir })),
    );
    started.nodes.push(...rest);
    started.haproxy = await startHaproxy(started.nodes.map((x) => ({ port: x.port, name: x.id })));
  } catch (e) {
    await stop();
    throw e;
  }
  return { url: started.haproxy.url, port: started.haproxy.port, ...started, logDir, stop, startNode: (o) => startNode({ storeUrl: started.pg.url, adapterUrl: started.redis.url, args, logDir, ...o }) };
}

async function main() {
  const [count = '3', ...args] = process.argv.slice(2);
  const n = Number(count);
  if (!Number.isInteger(n) || n < 1 || n > 32) {
    process.stderr.write('usage: scripts/cluster N [server options]   (N from 1 to 32 server processes)\n');
    process.exit(2);
  }
  let cluster;
  try {
    cluster = await startCluster(n, { args });
  } catch (e) {
    process.stderr.write(`cluster: cannot start: ${e.message}\n`);
    process.exit(1);
  }
  const out = (l) => process.stdout.write(`${l}\n`);
  out(`cluster: players connect to ${cluster.url}   (build/bin/felt --server ${cluster.url})`);
  out(`cluster: PostgreSQL ${cluster.pg.url} (pid ${cluster.pg.pid}), Redis ${cluster.redis.url} (pid ${cluster.redis.pid}), HAProxy pid ${cluster.haproxy.pid}`);
  for (const x of cluster.nodes) out(`cluster: ${x.id} on 127.0.0.1:${x.port}, pid ${x.pid}, log ${x.logFile}`);
  out('cluster: Ctrl+C or SIGTERM stops everything');
  let stopping = false;
  const stop = async (signal) => {
    if (stopping) return;
    stopping = true;
    out(`cluster: ${signal}: stopping`);
    await cluster.stop();
    process.exit(0);
  };
  process.on('SIGINT', () => stop('SIGINT'));
  process.on('SIGTERM', () => stop('SIGTERM'));
  // A server process that ends by itself is reported; the others go on.
  for (const x of cluster.nodes) x.exited.then(({ code, signal }) => stopping || out(`cluster: ${x.id} ended (${code ?? signal}); see ${x.logFile}`));
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) main();

#!/usr/bin/env node
// Entry point: node src/main.js --port 8021 [--host 127.0.0.1] [--db FILE | --memory] [--bots N]

import { parseArgs } from './args.js';
import { createGameServer } from './app.js';

let opts;
try {
  opts = parseArgs(process.argv.slice(2));
} catch (e) {
  process.stderr.write(e.message + '\n');
  process.exit(2);
}

let server;
try {
  // Found gone by its peers (frozen past its lease, or cut off from PostgreSQL): it stops.
  server = await createGameServer({ ...opts, onFenced: () => stop('fenced', 1) });
} catch (e) {
  process.stderr.write(`cannot start: ${e.message}\n`);
  process.exit(1);
}
let stopping = false;

async function stop(signal, code = 0) {
  if (stopping) return;
  stopping = true;
  server.log.info(`${signal}: shutting down`);
  const force = setTimeout(() => process.exit(code), 3000);
  force.unref();
  try {
    await server.close();
  } catch (e) {
    server.log.error(`shutdown: ${e?.stack ?? e}`);
  }
  process.exit(code);
}

process.on('SIGTERM', () => stop('SIGTERM'));
process.on('SIGINT', () => stop('SIGINT'));

try {
  const { host, port } = await server.listen();
  // Tests and scripts wait for this exact line.
  process.stdout.write(`listening on ${host}:${port}\n`);
} catch (e) {
  process.stderr.write(`cannot listen on ${opts.host}:${opts.port}: ${e.message}\n`);
  process.exit(1);
}

// PostgreSQL, Redis and HAProxy for tests and the local cluster: each one on a free loopback
// port, with its data in a private temporary folder, run as a child of this process so that
// it ends with it. stop() ends the service and removes its folder.
//
// initdb and postgres refuse to run as root: as root they run as the `postgres` user
// (setpriv execs in place, so the child's pid is the server's own) on a folder it owns.

import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

const PG_BIN = ['/usr/lib/postgresql/15/bin', '/usr/lib/postgresql/16/bin'].find((d) => fs.existsSync(path.join(d, 'postgres')));

const running = new Set(); // children to end when this process exits

process.on('exit', () => {
  for (const child of running) {
    try {
      child.kill('SIGKILL');
    } catch {
      // gone already
    }
  }
});

/** A TCP port on 127.0.0.1 that was free a moment ago. */
export function freePort() {
  return new Promise((resolve, reject) => {
    const srv = net.createServer();
    srv.once('error', reject);
    srv.listen(0, '127.0.0.1', () => {
      const { port } = srv.address();
      srv.close(() => resolve(port));
    });
  });
}

/** A start that failed: its folder goes, with the log quoted in the error. */
const failedIn = (dir) => (e) => {
  fs.rmSync(dir, { recursive: true, force: true });
  throw e;
};

function privateDir(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

function postgresUser() {
  if (process.getuid() !== 0) return null;
  const line = fs.readFileSync('/etc/passwd', 'utf8').split('\n').find((l) => l.startsWith('postgres:'));
  if (!line) throw new Error('running as root needs the postgres user (Debian package postgresql)');
  const [, , uid, gid] = line.split(':');
  return { uid: Number(uid), gid: Number(gid) };
}

/** The command line that runs `cmd` as the postgres user when this process is root. */
function asPostgres(user, cmd, args) {
  return user ? ['setpriv', ['--reuid=postgres', '--regid=postgres', '--init-groups', cmd, ...args]] : [cmd, args];
}

function canConnect(port) {
  return new Promise((resolve) => {
    const s = net.connect({ host: '127.0.0.1', port });
    s.once('connect', () => {
      s.destroy();
      resolve(true);
    });
    s.once('error', () => resolve(false));
  });
}

/** Starts a child and waits until its port accepts connections (or it ends, or time runs out). */
async function startChild(name, [cmd, args], port, { logFile, timeoutMs = 20_000, ready = () => canConnect(port), background = false } = {}) {
  const out = fs.openSync(logFile, 'a');
  const child = spawn(cmd, args, { stdio: ['ignore', out, out] });
  fs.closeSync(out);
  running.add(child);
  let exited = null;
  child.once('exit', (code, signal) => {
    exited = { code, signal };
    running.delete(child);
  });
  const until = Date.now() + timeoutMs;
  while (!(await ready())) {
    if (exited) throw new Error(`${name} ended at start (${exited.code ?? exited.signal}); see ${logFile}:\n${tail(logFile)}`);
    if (Date.now() > until) {
      child.kill('SIGKILL');
      throw new Error(`${name} did not accept connections within ${timeoutMs} ms; see ${logFile}`);
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  // A service in the background does not keep this process alive; it still ends with it.
  if (background) child.unref();
  return child;
}

function tail(file) {
  try {
    return fs.readFileSync(file, 'utf8').split('\n').slice(-15).join('\n');
  } catch {
    return '';
  }
}

function endChild(child, signal, timeoutMs = 10_000) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    const force = setTimeout(() => child.kill('SIGKILL'), timeoutMs);
    child.once('exit', () => {
      clearTimeout(force);
      resolve();
    });
    child.ref();
    child.kill(signal);
  });
}

/**
 * A PostgreSQL cluster with one database `felt` owned by the role `felt` (trust
 * authentication on loopback only). { url, port, dir, pid, createDatabase(), halt(), restart(), stop() }
 * background: the server does not keep this process alive (it still ends with it).
 */
export async function startPostgres({ port = null, background = false } = {}) {
  if (!PG_BIN) throw new Error('PostgreSQL is not installed (Debian package postgresql; scripts/setup installs it)');
  const user = postgresUser();
  const dir = privateDir('felt-pg-');
  const data = path.join(dir, 'data');
  const logFile = path.join(dir, 'postgres.log');
  if (user) fs.chownSync(dir, user.uid, user.gid);
  const [initCmd, initArgs] = asPostgres(user, path.join(PG_BIN, 'initdb'), ['-D', data, '-U', 'felt', '-A', 'trust', '-E', 'UTF8', '--no-sync', '--locale=C']);
  execFileSync(initCmd, initArgs, { stdio: ['ignore', 'pipe', 'pipe'] });
  port ??= await freePort();
  // Only loopback TCP and a socket in the private folder; durability is not needed in tests.
  const serverArgs = () => asPostgres(user, path.join(PG_BIN, 'postgres'), [
    '-D', data, '-p', String(port), '-k', dir, '-c', 'listen_addresses=127.0.0.1',
    '-c', 'fsync=off', '-c', 'synchronous_commit=off', '-c', 'full_page_writes=off', '-c', 'max_connections=200',
  ]);
  const base = `postgres://felt@127.0.0.1:${port}`;
  const isReady = () => {
    try {
      execFileSync(path.join(PG_BIN, 'pg_isready'), ['-q', '-h', '127.0.0.1', '-p', String(port)], { stdio: 'ignore' });
      return true;
    } catch {
      return false;
    }
  };
  let child = await startChild('postgres', serverArgs(), port, { logFile, ready: async () => isReady(), background }).catch(failedIn(dir));
  const [psqlCmd, psqlArgs] = [path.join(PG_BIN, 'psql'), ['-q', '-h', '127.0.0.1', '-p', String(port), '-U', 'felt', '-d', 'postgres', '-c', 'CREATE DATABASE felt']];
  execFileSync(psqlCmd, psqlArgs, { stdio: ['ignore', 'pipe', 'pipe'] });
  let databases = 0;
  const pg = {
    url: `${base}/felt`,
    port,
    dir,
    get pid() {
      return child?.pid ?? null;
    },
    /** A fresh empty database in this cluster; its URL. */
    createDatabase() {
      const name = `felt_${process.pid}_${++databases}`;
      execFileSync(psqlCmd, [...psqlArgs.slice(0, -1), `CREATE DATABASE ${name}`], { stdio: ['ignore', 'pipe', 'pipe'] });
      return `${base}/${name}`;
    },
    /** Ends the server (fast shutdown), keeping its data. */
    async halt() {
      await endChild(child, 'SIGINT');
      child = null;
    },
    async restart() {
      await pg.halt();
      child = await startChild('postgres', serverArgs(), port, { logFile, ready: async () => isReady(), background });
    },
    async stop() {
      await pg.halt();
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
  return pg;
}

/** A Redis server without persistence. { url, port, dir, stop(), restart() } */
export async function startRedis({ port = null } = {}) {
  const dir = privateDir('felt-redis-');
  const logFile = path.join(dir, 'redis.log');
  port ??= await freePort();
  const args = () => ['redis-server', ['--port', String(port), '--bind', '127.0.0.1', '--save', '', '--appendonly', 'no', '--dir', dir, '--daemonize', 'no', '--protected-mode', 'yes']];
  let child = await startChild('redis-server', args(), port, { logFile }).catch(failedIn(dir));
  const redis = {
    url: `redis://127.0.0.1:${port}`,
    port,
    dir,
    get pid() {
      return child?.pid ?? null;
    },
    async halt() {
      if (child) await endChild(child, 'SIGTERM');
      child = null;
    },
    /** Starts it again after halt(), on its port, empty. */
    async start() {
      child ??= await startChild('redis-server', args(), port, { logFile });
    },
    async restart() {
      await redis.halt();
      await redis.start();
    },
    async stop() {
      await redis.halt();
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
  return redis;
}

/**
 * HAProxy in front of `backends` ([{ host, port, name }]): WebSocket connections, least
 * connections first, the client's address forwarded in X-Forwarded-For.
 * { url, port, dir, stop() }
 */
export async function startHaproxy(backends, { port = null } = {}) {
  const dir = privateDir('felt-haproxy-');
  const logFile = path.join(dir, 'haproxy.log');
  port ??= await freePort();
  const cfg = path.join(dir, 'haproxy.cfg');
  fs.writeFileSync(cfg, haproxyConfig(port, backends));
  const child = await startChild('haproxy', ['haproxy', ['-db', '-f', cfg]], port, { logFile }).catch(failedIn(dir));
  return {
    url: `ws://127.0.0.1:${port}`,
    port,
    dir,
    pid: child.pid,
    async stop() {
      await endChild(child, 'SIGTERM');
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}

export function haproxyConfig(port, backends) {
  // No maxconn: HAProxy sizes it from the file descriptor limit it is given.
  return `global

defaults
  mode http
  timeout connect 5s
  timeout client 60s
  timeout server 60s
  # A WebSocket is a tunnel once upgraded: socket.io's own pings keep it alive.
  timeout tunnel 1h
  option http-server-close

frontend players
  bind 127.0.0.1:${port}
  option forwardfor
  default_backend game

backend game
  balance leastconn
  # A connection to a process that has just died goes to another one at once.
  option redispatch
  retries 2
  # A process that stops accepting connections is taken out within about 2 s.
${backends.map((b, i) => `  server ${b.name ?? `game${i + 1}`} ${b.host ?? '127.0.0.1'}:${b.port} check inter 1s fall 2 rise 1`).join('\n')}
`;
}

#!/usr/bin/env node
// Load run: N simulated players (npm's socket.io-client) on loopback sign up, take seats and
// play for a fixed time against each other and the bots; the server reports its event-loop
// delay, memory and hands per second every few seconds. Bounded in clients and time, and
// only ever aimed at 127.0.0.1.
//
//   node bench/load.js [--clients 1000] [--seconds 60] [--pace-scale 1] [--ramp-per-s 100] [--processes N]
//
// With --processes N the players connect through HAProxy to a cluster of N processes on
// PostgreSQL and Redis (testkit/cluster.js), and the summary has each process's figures, the
// cluster's hands per second and PostgreSQL's commits and Redis's commands per second.

import { spawn } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import fs from 'node:fs';
import path from 'node:path';
import { io } from 'socket.io-client';
import pg from 'pg';
import { Redis } from 'ioredis';
import { startCluster } from '../testkit/cluster.js';

const arg = (name, dflt) => {
  const i = process.argv.indexOf(`--${name}`);
  return i > 0 ? Number(process.argv[i + 1]) : dflt;
};
const CLIENTS = Math.min(arg('clients', 1000), 5000);
const SECONDS = Math.min(arg('seconds', 60), 600);
const PACE = arg('pace-scale', 1);
const RAMP = arg('ramp-per-s', 100);
const PROCESSES = Math.min(arg('processes', 0), 16);
const HOST = '127.0.0.1';

const main = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'src', 'main.js');
const serverArgs = ['--bots', '3', '--pace-scale', String(PACE), '--stats-ms', '5000', '--log-level', 'info',
  // Every simulated player comes from 127.0.0.1: the per-address caps are for real networks.
  '--connections-per-address', '0', '--accounts-per-address-per-day', '0'];
const cluster = PROCESSES > 0 ? await startCluster(PROCESSES, { args: serverArgs }) : null;
const server = cluster ? null : spawn(process.execPath, [main, '--port', '0', '--host', HOST, '--memory', ...serverArgs], {
  stdio: ['ignore', 'pipe', 'inherit'],
});
const stats = [];
const totals = { connected: 0, signedIn: 0, seated: 0, actions: 0, events: 0, unexpectedDisconnects: 0, errors: 0, serverErrors: 0, serverRefusals: 0 };
let port = cluster?.port ?? null;
let buffered = '';
const ready = cluster ? Promise.resolve() : new Promise((resolve) => {
  server.stdout.setEncoding('utf8');
  server.stdout.on('data', (d) => {
    buffered += d;
    let nl;
    while ((nl = buffered.indexOf('\n')) >= 0) {
      const line = buffered.slice(0, nl);
      buffered = buffered.slice(nl + 1);
      const m = /listening on [\d.]+:(\d+)/.exec(line);
      if (m) {
        port = Number(m[1]);
        resolve();
      }
      if (process.env.LOAD_DEBUG && line.includes(" stats ")) console.error(line);
      if (/ (ERROR|WARN) /.test(line)) {
        const kind = / ERROR /.test(line) ? 'serverErrors' : 'serverRefusals';
        totals[kind]++;
        if (kind === 'serverErrors' && totals.serverErrors <= 5) console.error(line);
      }
      if (line.includes(" stats ")) stats.push(Object.fromEntries([...line.matchAll(/(\w+)=([\d.]+)/g)].map(([, k, v]) => [k, Number(v)])));
    }
  });
});
await ready;

const rtts = [];
const actionEchoes = []; // an action sent → the table's record of it back, in ms
let stopping = false;

function player(i) {
  return new Promise((resolve) => {
    const s = io(`http://${HOST}:${port}`, { transports: ['websocket'], reconnection: false, forceNew: true, timeout: 20000 });
    const send = (name, rec) => s.emit(name, JSON.stringify(rec));
    let me = null;
    let room = null;
    let seat = -1;
    s.on('connect', () => {
      totals.connected++;
      send('UserRegister', { Name: `Load${i}`, Email: `load${i}@load.test`, Password: `load-password-${i}`, Avatar: 0, Login: 'guest' });
      resolve(s);
    });
    s.on('connect_error', () => {
      totals.errors++;
      resolve(s);
    });
    s.on('disconnect', (reason) => {
      if (!stopping) {
        totals.unexpectedDisconnects++;
        console.error(`client ${i} disconnected: ${reason}`);
      }
    });
    s.onAny((name, data) => {
      totals.events++;
      if (name === 'VerifyUser' && data.Status === 'yes') {
        me = data;
        totals.signedIn++;
        send('GetDocuments', { One: 'yes', FValue: '10000000', Room: null, StartBet: null });
      } else if (name === 'GetDocuments2' && data.Status === 'yes') {
        room = data.Id;
        send('CheckSeatRoom', { Room: String(room) });
      } else if (name === 'CheckSeatRoom') {
        if (data.Status === 'yes') send('StartGame', {});
        else setTimeout(() => send('GetDocuments', { One: 'yes', FValue: '10000000', Room: null, StartBet: null }), 500);
      } else if (name === 'StartGame') {
        send('Room', { StartBet: data.StartBet, Room: data.Room });
      } else if (name === 'RoomConnected') {
        send('PlayerJoin', { Name: me.Name, Room: data.Room, Chips: String(me.Chips), Bjp: '0', Jp: '0', Avatar: 0, Frame: 0, Level: '0', Vip: '', Id: String(me.Id) });
      } else if (name === 'YOU') {
        seat = data.Seat;
        totals.seated++;
      } else if (name === 'StartPlay' && data.CurrPlay === seat) {
        // Act after a short, human-like pause.
        setTimeout(() => {
          if (stopping) return;
          totals.actions++;
          const r = Math.random();
          const base = { ID: String(me.Id), Room: String(room) };
          s.actedAt = performance.now();
          if (r < 0.1) send('FOLD', base);
          else if (r < 0.2 && data.MinRaise < data.Chips) send('RAISE', { ...base, Raise: String(data.MinRaise) });
          else send(data.MaxBet > 0 ? 'BET' : 'CHECK', base);
        }, 200 + Math.random() * 800);
      } else if (s.actedAt && ['FOLD', 'CHECK', 'BET', 'RAISE', 'ALLIN'].includes(name) && data.Seat === seat) {
        actionEchoes.push(performance.now() - s.actedAt);
        s.actedAt = 0;
      } else if (name === 'NoChipsRemove') {
        send('PurchaseChips', { Id: String(me.Id), Amount: 100000000 });
      } else if (name === 'AppInfo' && s.pingSent) {
        rtts.push(performance.now() - s.pingSent);
        s.pingSent = 0;
      }
    });
  });
}

const sockets = [];
const t0 = Date.now();
for (let i = 0; i < CLIENTS; i++) {
  sockets.push(await player(i));
  if ((i + 1) % RAMP === 0) await new Promise((r) => setTimeout(r, 1000));
}
console.error(`ramp-up: ${CLIENTS} connected in ${((Date.now() - t0) / 1000).toFixed(1)} s`);
const statsFrom = stats.length;
const handsAtStart = () => stats.at(-1)?.hands ?? 0;
const h0 = handsAtStart();
const playStart = Date.now();
const services = cluster ? await serviceCounts() : null;
const cpu0 = cluster ? cluster.nodes.map((n) => cpuSeconds(n.pid)) : null;
// A round trip sample every second from a tenth of the clients.
const sampler = setInterval(() => {
  for (let i = 0; i < sockets.length; i += 10) {
    const s = sockets[i];
    if (s.connected && !s.pingSent) {
      s.pingSent = performance.now();
      s.emit('AppInfo', '{"S":null}');
    }
  }
}, 1000);
await new Promise((r) => setTimeout(r, SECONDS * 1000));
clearInterval(sampler);
await new Promise((r) => setTimeout(r, 5500)); // one more stats line
const played = (Date.now() - playStart) / 1000;
const perProcess = cluster ? await clusterFigures(played) : null;
stopping = true;
for (const s of sockets) s.disconnect();
if (cluster) await cluster.stop();
else {
  server.kill('SIGTERM');
  await new Promise((r) => server.on('exit', r));
}

const percentiles = (list) => {
  const sorted = [...list].sort((a, b) => a - b);
  const at = (p) => Number((sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] ?? NaN).toFixed(2));
  return { p50: at(50), p99: at(99), samples: sorted.length };
};
const summary = {
  clients: CLIENTS,
  seconds: Number(played.toFixed(1)),
  paceScale: PACE,
  ...totals,
  ...(cluster ? clusterSummary(perProcess) : embeddedSummary(stats.slice(statsFrom))),
  roundTripMs: percentiles(rtts),
  actionToEchoMs: percentiles(actionEchoes),
};
console.log(JSON.stringify(summary, null, 2));

function embeddedSummary(window) {
  const max = (k) => Math.max(...window.map((x) => x[k]));
  const mean = (k) => window.reduce((a, x) => a + x[k], 0) / window.length;
  return {
    handsPerSecond: Number(((window.at(-1).hands - h0) / played).toFixed(2)),
    lagP50MsMean: Number(mean('lag_p50_ms').toFixed(1)),
    lagP99MsMax: max('lag_p99_ms'),
    lagMaxMs: max('lag_max_ms'),
    rssMbMax: max('rss_mb'),
    heapMbMax: max('heap_mb'),
  };
}

/** CPU seconds (user and system) a process has used so far. */
function cpuSeconds(pid) {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / 100; // utime, stime in clock ticks (100 a second here)
}

/** PostgreSQL's commits and Redis's commands so far. */
async function serviceCounts() {
  const client = new pg.Client({ connectionString: cluster.pg.url });
  await client.connect();
  const [row] = (await client.query("SELECT xact_commit FROM pg_stat_database WHERE datname = 'felt'")).rows;
  await client.end();
  const redis = new Redis(cluster.redis.url);
  const info = await redis.info('stats');
  redis.disconnect();
  return { commits: Number(row.xact_commit), commands: Number(/total_commands_processed:(\d+)/.exec(info)[1]) };
}

/** Each process's stats lines of the play window (from its log), its CPU, and the services' rates. */
async function clusterFigures(seconds) {
  const after = await serviceCounts();
  const nodes = cluster.nodes.map((n, i) => {
    const all = fs.readFileSync(n.logFile, 'utf8').split('\n');
    for (const l of all) {
      if (/ ERROR /.test(l) && totals.serverErrors++ < 5) console.error(`${n.id}: ${l}`);
      else if (/ WARN /.test(l) && totals.serverRefusals++ < 5) console.error(`${n.id}: ${l}`);
    }
    const lines = all.filter((l) => l.includes(' stats '));
    const rows = lines.map((l) => Object.fromEntries([...l.matchAll(/(\w+)=([\d.]+)/g)].map(([, k, v]) => [k, Number(v)])));
    // The play window: the lines written since it began (one a five seconds).
    const window = rows.slice(-Math.max(1, Math.floor(seconds / 5)));
    const before = rows[rows.length - window.length - 1]?.hands ?? 0;
    return {
      id: n.id,
      hands: window.at(-1).hands - before,
      sessions: window.at(-1).sessions,
      lagP99MsMax: Math.max(...window.map((x) => x.lag_p99_ms)),
      rssMbMax: Math.max(...window.map((x) => x.rss_mb)),
      cpuPercent: Number(((100 * (cpuSeconds(n.pid) - cpu0[i])) / seconds).toFixed(0)),
    };
  });
  return { nodes, commitsPerSecond: Number(((after.commits - services.commits) / seconds).toFixed(0)), redisCommandsPerSecond: Number(((after.commands - services.commands) / seconds).toFixed(0)) };
}

function clusterSummary({ nodes, commitsPerSecond, redisCommandsPerSecond }) {
  return {
    processes: nodes.length,
    handsPerSecond: Number((nodes.reduce((a, n) => a + n.hands, 0) / played).toFixed(2)),
    lagP99MsMax: Math.max(...nodes.map((n) => n.lagP99MsMax)),
    perProcess: nodes,
    postgresCommitsPerSecond: commitsPerSecond,
    redisCommandsPerSecond,
  };
}
process.exit(totals.unexpectedDisconnects === 0 && totals.errors === 0 && totals.serverErrors === 0 ? 0 : 1);

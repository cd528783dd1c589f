// Command line of the server.

import path from 'node:path';
import { isIP } from 'node:net';
import { fileURLToPath } from 'node:url';

// Without --db the accounts live in server/data/felt.db.
export const DEFAULT_DB = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'data', 'felt.db');

const USAGE = `usage: node src/main.js [--port N] [--host ADDR] [--db FILE | --memory | --store postgres://…] [--bots N]
                   [--adapter redis://… --node-id ID] [--trust-proxy ADDR[,ADDR]]
                   [--keepalive-ms N] [--turn-ms N] [--time-bank S] [--sit-out-hands N] [--sit-and-go-wait-ms N] [--sit-and-go-level-hands N] [--seat-grace-ms N] [--pace-scale X] [--seed N] [--stats-ms N]
                   [--google-audience ID --google-issuer URL[,URL] --google-jwks-url URL]
                   [--update-url URL] [--log-level debug|info|warn|error]
                   [--chip-ceiling N] [--purchase-chips-per-day N]
                   [--connections-per-address N] [--accounts-per-address-per-day N]
                   [--ipv4-prefix N] [--ipv6-prefix N] [--max-connections N] [--handshake-ms N]
                   [--max-queued-kib N] [--reply-kib-per-second N] [--transfers-per-minute N]
                   [--account-free-guesses N] [--referral-hands N] [--referrals-per-day N]
                   [--leaderboard-cache-ms N] [--stamp-events]`;

export function parseArgs(argv) {
  const opts = {
    port: 8021,
    host: '127.0.0.1',
    db: DEFAULT_DB,
    updateUrl: undefined,
    memory: false,
    bots: 3,
    keepaliveMs: 5000,
    turnMs: 0,
    seatGraceMs: 0,
    logLevel: 'info',
    paceScale: 1,
    seed: null,
    google: null,
    statsMs: 0,
    stampEvents: false,
  };
  const google = {};
  const ints = {
    '--port': 'port',
    '--bots': 'bots',
    '--keepalive-ms': 'keepaliveMs',
    '--turn-ms': 'turnMs',
    '--time-bank': 'timeBank',
    '--sit-out-hands': 'sitOutHands',
    '--sit-and-go-wait-ms': 'sitAndGoWaitMs',
    '--sit-and-go-level-hands': 'sitAndGoLevelHands',
    '--seat-grace-ms': 'seatGraceMs',
    '--seed': 'seed',
    '--stats-ms': 'statsMs',
    '--chip-ceiling': 'chipCeiling',
    '--purchase-chips-per-day': 'purchaseChipsPerDay',
    '--connections-per-address': 'connectionsPerAddress',
    '--accounts-per-address-per-day': 'accountsPerAddressPerDay',
    '--ipv4-prefix': 'ipv4Prefix',
    '--ipv6-prefix': 'ipv6Prefix',
    '--max-connections': 'maxConnections',
    '--handshake-ms': 'handshakeMs',
    '--max-queued-kib': 'maxQueuedKib',
    '--reply-kib-per-second': 'replyKibPerSecond',
    '--transfers-per-minute': 'transfersPerMinute',
    '--account-free-guesses': 'accountFreeGuesses',
    '--referral-hands': 'referralHands',
    '--referrals-per-day': 'referralsPerDay',
    '--leaderboard-cache-ms': 'leaderboardCacheMs',
  };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const next = () => {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value\n${USAGE}`);
      return argv[++i];
    };
    if (a in ints) {
      const v = Number(next());
      if (!Number.isSafeInteger(v) || v < 0) throw new Error(`${a} needs a non-negative integer\n${USAGE}`);
      opts[ints[a]] = v;
    } else if (a === '--host') opts.host = next();
    else if (a === '--db') { opts.db = next(); opts.memory = false; }
    else if (a === '--store') opts.storeUrl = next();
    else if (a === '--adapter') opts.adapterUrl = next();
    else if (a === '--node-id') opts.nodeId = next();
    else if (a === '--trust-proxy') opts.trustProxy = next().split(',').map((x) => x.trim()).filter(Boolean);
    else if (a === '--memory') opts.memory = true;
    else if (a === '--stamp-events') opts.stampEvents = true;
    else if (a === '--update-url') opts.updateUrl = next();
    else if (a === '--log-level') opts.logLevel = next();
    else if (a === '--pace-scale') {
      const v = Number(next());
      if (!(v >= 0 && v <= 10)) throw new Error(`--pace-scale needs a number from 0 to 10\n${USAGE}`);
      opts.paceScale = v;
    } else if (a === '--google-audience') google.audience = next();
    else if (a === '--google-issuer') google.issuers = next().split(',');
    else if (a === '--google-jwks-url') google.jwksUrl = next(); else if (a === '--help' || a === '-h') throw new Error(USAGE);
    else throw new Error(`unknown option ${a}\n${USAGE}`);
  }
  if (opts.port > 65535) throw new Error(`--port out of range\n${USAGE}`);
  if (opts.storeUrl !== undefined && !/^postgres(ql)?:\/\/./.test(opts.storeUrl)) throw new Error(`--store needs a PostgreSQL URL (postgres://user@host:port/database)\n${USAGE}`);
  if (opts.adapterUrl !== undefined) {
    if (opts.storeUrl === undefined) throw new Error(`--adapter needs --store postgres://…: processes that share players must share one store\n${USAGE}`);
    if (!/^rediss?:\/\/./.test(opts.adapterUrl)) throw new Error(`--adapter needs a Redis URL (redis://host:port)\n${USAGE}`);
    if (opts.nodeId === undefined) throw new Error(`--adapter needs --node-id: a name for this process, unique among them\n${USAGE}`);
  }
  if (opts.nodeId !== undefined && !/^[A-Za-z0-9_-]{1,32}$/.test(opts.nodeId)) throw new Error(`--node-id needs 1 to 32 letters, digits, "-" or "_"\n${USAGE}`);
  if (opts.nodeId !== undefined && opts.adapterUrl === undefined) throw new Error(`--node-id names a process of a cluster: it needs --adapter\n${USAGE}`);
  for (const addr of opts.trustProxy ?? []) if (!isIP(addr)) throw new Error(`--trust-proxy needs IP addresses: ${addr} is none\n${USAGE}`);
  if (opts.bots > 4) throw new Error(`--bots is per table: at most 4\n${USAGE}`);
  if (opts.ipv4Prefix > 32 || opts.ipv6Prefix > 128) throw new Error(`--ipv4-prefix is at most 32, --ipv6-prefix at most 128\n${USAGE}`);
  if (Object.keys(google).length) {
    if (!google.audience || !google.issuers || !google.jwksUrl) throw new Error(`Google sign-in needs --google-audience, --google-issuer and --google-jwks-url\n${USAGE}`);
    opts.google = google;
  }
  return opts;
}

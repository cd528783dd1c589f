// Reads one soak or load run's files (bot-N.json, exits.txt, rss.tsv, server.log), prints
// its figures and exits with 1 when a check fails.
//   node bench/soak/check.mjs OUT_DIR WARMUP_SECONDS
import fs from 'node:fs';
import path from 'node:path';

const [dir, warmupArg] = process.argv.slice(2);
const warmupS = Number(warmupArg ?? 120);
const LIMIT_KB = 5 * 1024;

const read = (name) => (fs.existsSync(path.join(dir, name)) ? fs.readFileSync(path.join(dir, name), 'utf8') : '');
const lines = (name) => read(name).split('\n').filter(Boolean);

const exits = new Map(lines('exits.txt').map((l) => {
  const [n, pid, status] = l.split(' ').map(Number);
  return [n, { pid, status }];
}));
const bots = [];
for (const [n, { pid, status }] of exits) {
  let summary = null;
  try {
    summary = JSON.parse(lines(`bot-${n}.json`).at(-1) ?? '');
  } catch {
    summary = null;
  }
  bots.push({ n, pid, status, summary });
}

// Resident memory: per bot, the first sample after the warm-up against its last sample.
const samples = new Map();
for (const l of lines('rss.tsv')) {
  const [t, pid, kb] = l.split(' ').map(Number);
  if (!samples.has(pid)) samples.set(pid, []);
  samples.get(pid).push({ t, kb });
}
for (const b of bots) {
  const s = samples.get(b.pid) ?? [];
  const after = s.filter((x) => x.t >= warmupS);
  b.rss = after.length >= 2
    ? { baseKb: after[0].kb, lastKb: after.at(-1).kb, growthKb: after.at(-1).kb - after[0].kb,
      peakGrowthKb: Math.max(...after.map((x) => x.kb)) - after[0].kb, samples: after.length }
    : null;
}

// The server: error lines, and its stats lines after the warm-up.
const serverLog = lines('server.log');
const serverErrors = serverLog.filter((l) => / ERROR /.test(l));
const stats = serverLog.filter((l) => / stats /.test(l))
  .map((l) => Object.fromEntries([...l.matchAll(/(\w+)=([\d.]+)/g)].map(([, k, v]) => [k, Number(v)])));
// Stats come every 5 s; the ones after the warm-up measure the steady run.
const steady = stats.slice(Math.ceil(warmupS / 5));
const sorted = (xs) => [...xs].sort((a, b) => a - b);
const median = (xs) => (xs.length ? sorted(xs)[Math.floor(xs.length / 2)] : NaN);
const maxOf = (xs) => (xs.length ? Math.max(...xs) : NaN);
const handsPerS = steady.length >= 2
  ? (steady.at(-1).hands - steady[0].hands) / (5 * (steady.length - 1)) : NaN;

const ok = bots.filter((b) => b.summary);
const sum = (f) => ok.reduce((a, b) => a + f(b.summary), 0);
const p99s = (k) => ok.map((b) => b.summary[k]).filter((x) => x.count > 0).map((x) => x.p99_ms);
const result = {
  bots: bots.length,
  crashed: bots.filter((b) => !b.summary || b.status >= 128).length,
  failedBots: bots.filter((b) => b.status !== 0).map((b) => b.n),
  hands: sum((s) => s.hands),
  botErrors: sum((s) => s.errors),
  botWarnings: sum((s) => s.warnings),
  uncleanResets: sum((s) => s.unclean_resets),
  balanceChecks: sum((s) => s.balance_checks),
  balanceMismatches: sum((s) => s.balance_mismatches),
  rebuys: sum((s) => s.rebuys),
  failures: ok.map((b) => b.summary.failure).filter(Boolean),
  serverErrors: serverErrors.length,
  serverHandsPerS: Number(handsPerS.toFixed(2)),
  serverLagP99Ms: { median: median(steady.map((s) => s.lag_p99_ms)), max: maxOf(steady.map((s) => s.lag_p99_ms)) },
  serverRssMbMax: maxOf(steady.map((s) => s.rss_mb)),
  sendToHandlerP99Ms: { median: median(p99s('send_to_handler')), max: maxOf(p99s('send_to_handler')) },
  arrivalToHandlerP99Ms: { median: median(p99s('arrival_to_handler')), max: maxOf(p99s('arrival_to_handler')) },
  rssGrowthKb: { max: maxOf(bots.map((b) => b.rss?.growthKb ?? NaN)), peakMax: maxOf(bots.map((b) => b.rss?.peakGrowthKb ?? NaN)) },
  rssBaseKb: median(bots.map((b) => b.rss?.baseKb).filter((x) => x !== undefined)),
  rssMeasured: bots.filter((b) => b.rss).length,
};
const checks = [
  ['no crash', result.crashed === 0],
  ['every bot ended well (exit status 0)', result.failedBots.length === 0],
  ['no error logged by a bot', result.botErrors === 0],
  ['no error logged by the server', result.serverErrors === 0],
  ['every hand ended with the table reset', result.hands > 0 && result.uncleanResets === 0],
  ['balances agree with the server', result.balanceChecks > 0 && result.balanceMismatches === 0],
  [`resident memory after warm-up grows by less than 5 MB (${result.rssMeasured} bots measured)`,
    result.rssMeasured === result.bots && result.rssGrowthKb.max < LIMIT_KB],
];
fs.writeFileSync(path.join(dir, 'result.json'), JSON.stringify({ ...result, checks }, null, 2));
console.log(JSON.stringify(result, null, 2));
for (const [what, pass] of checks) console.log(`${pass ? 'ok  ' : 'FAIL'} ${what}`);
for (const l of serverErrors.slice(0, 5)) console.log(`server: ${l}`);
process.exit(checks.every(([, pass]) => pass) ? 0 : 1);

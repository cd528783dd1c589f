// The game server: an http server carrying Socket.IO, the dispatch table of requests with
// its sign-in and identity checks, and every service. Everything that holds state is
// created here and closed in close().

import http from 'node:http';
import { monitorEventLoopDelay } from 'node:perf_hooks';
import { attachTransport, accountRoom, stamped } from './net/transport.js';
import { connectBus } from './net/bus.js';
import { createLogger } from './log.js';
import { openDatabase } from './db/index.js';
import { createAccountStore } from './accounts/store.js';
import { foldEmail } from './accounts/email.js';
import { createAccountService } from './accounts/service.js';
import { createLoginThrottle, createSignupLimit } from './accounts/throttle.js';
import { createSharedLoginThrottle } from './accounts/shared_throttle.js';
import { createSharedLimits } from './cluster/shared_limits.js';
import { createGoogleVerifier } from './accounts/google.js';
import { createLobby, DEFAULT_STAKES } from './rooms/lobby.js';
import { createTournamentLedger } from './tournaments/ledger.js';
import { SIT_AND_GO } from './tournaments/rules.js';
import { localIds, storeIds } from './rooms/ids.js';
import { localSeats, storeSeats } from './rooms/seat_registry.js';
import { startLiveness } from './cluster/liveness.js';
import { startTableRegistry } from './cluster/table_registry.js';
import { createForwarding } from './cluster/forwarding.js';
import { createSharedConnections } from './cluster/shared_connections.js';
import { createTableHandlers } from './rooms/handlers.js';
import { DEFAULT_PACE, scaledPace, shownTurnSeconds } from './rooms/pace.js';
import { createSocial } from './social/service.js';
import { createTableTalk } from './talk/table_talk.js';
import { createRewards, DEFAULT_REFERRALS } from './rewards/service.js';
import { createShop, DEFAULT_CATALOGUE } from './shop/service.js';
import { realScheduler } from './util/clock.js';
import { cryptoRandom, seededRandom } from './util/random.js';
import { RequestError, RefusedError, wholeNumber, text } from './util/validate.js';

export const APP_VERSION = '1.0.0';
export const DEFAULT_UPDATE_URL = 'https://felt.invalid/download';

// Which field of each request names the player, and how: every one must be the signed-in
// account. Requests not listed with auth: false need a signed-in socket. Table requests
// (table: true) go to the process that owns the table, in a cluster.
export const ROUTES = {
  AppInfo: { auth: false },
  UserRegister: { auth: false, exclusive: true },
  VerifyUser: { auth: false, exclusive: true },
  UpdatePlayerData: { self: { S: 'id' } },
  GETVIP: { self: { Email: 'email' } },
  VIP: { self: { Email: 'email' } },
  Update_Level_XP: { self: { Email: 'email' } },
  writeLevelReward: { self: { Id: 'id' } },
  GetDocuments: {},
  CheckSeatRoom: { table: true },
  StartGame: { table: true },
  Room: { table: true },
  PlayerJoin: { self: { Id: 'id' }, table: true },
  PlayerLeave: { self: { Id: 'id' }, table: true },
  BET: { self: { ID: 'id' }, table: true },
  CHECK: { self: { ID: 'id' }, table: true },
  FOLD: { self: { ID: 'id' }, table: true },
  RAISE: { self: { ID: 'id' }, table: true },
  SitOut: { self: { ID: 'id' }, table: true },
  PlayerDetails: { table: true },
  PlayerDetailsSingle: { table: true },
  AddFriend: { table: true },
  FriendsPanel: { self: { Id: 'id' } },
  InvitationPanel: { self: { Id: 'id' } },
  AcceptInvitation: { self: { To: 'id' } },
  MessagesPanel: { self: { Id: 'id' } },
  GetMessage: { self: { IdValue: 'id' } },
  WriteMessage: { self: { IdValue: 'id' } },
  GetTransfer: { self: { Id: 'id' } },
  TransferChips: { self: { Id: 'id' } },
  Redeem: { self: { Id: 'id' } },
  FriendReward: { self: { Id: 'id' } },
  LevelReward: { self: { Id: 'id' } },
  ClaimLevelReward: { self: { Id: 'id' } },
  ClaimFriendReward: { self: { Id: 'id' } },
  GetDailyRewardStatusData: { self: { Email: 'email' } },
  GetDailyReward: { self: { Email: 'email' } },
  SpinnerReward: { self: { ID: 'id' } },
  ChipsLeader: {},
  PurchaseChips: { self: { Id: 'id' } },
  PurchaseFrame: { self: { Id: 'id' } },
  PurchaseAvatar: { self: { Id: 'id' } },
  Update_Name: { self: { Email: 'email' } },
  UpdateAvatar: { self: { Id: 'id' } },
  UpdateFrame: { self: { Id: 'id' } },
  TableTalk: { self: { ID: 'id' }, table: true },
  SitAndGoLobby: { self: { ID: 'id' } },
};

/** The transport's limits that the command line sets. */
function transportLimits(opts) {
  const lim = {};
  const given = (v) => v !== undefined && v !== null;
  if (given(opts.connectionsPerAddress)) lim.connectionsPerAddress = opts.connectionsPerAddress;
  // With the per-address cap off (a load run, all from one address) its reply budget is off too.
  if (opts.connectionsPerAddress === 0) lim.addressReplyFactor = 0;
  if (given(opts.ipv4Prefix) || given(opts.ipv6Prefix)) lim.addressPrefixes = { ipv4: opts.ipv4Prefix ?? 24, ipv6: opts.ipv6Prefix ?? 64 };
  if (given(opts.maxConnections)) lim.maxConnections = opts.maxConnections;
  if (given(opts.handshakeMs)) lim.handshakeMs = opts.handshakeMs;
  if (given(opts.maxQueuedKib)) lim.maxQueuedBytes = opts.maxQueuedKib * 1024;
  if (given(opts.replyKibPerSecond)) lim.replyBytesPerSecond = opts.replyKibPerSecond * 1024;
  return lim;
}

function checkSelf(session, rec, self) {
  for (const [key, kind] of Object.entries(self)) {
    if (kind === 'id') {
      const id = wholeNumber(rec, key, { min: 1 });
      if (id !== session.account.id) return `${key} ${id} is not the signed-in account ${session.account.id}`;
    } else {
      const e = text(rec, key, { max: 254 });
      if (foldEmail(e) !== foldEmail(session.account.email)) return `${key} names another account`;
    }
  }
  return null;
}

/** The Sit & Go's rules, with the hands per blind level the command line may set (1 or more). */
function sitAndGoRules(opts) {
  const hands = opts.sitAndGoLevelHands;
  return hands ? { ...SIT_AND_GO, handsPerLevel: hands } : SIT_AND_GO;
}

export async function createGameServer(options = {}) {
  const opts = { port: 8021, host: '127.0.0.1', keepaliveMs: 5000, bots: 3, ...options };
  opts.updateUrl ??= DEFAULT_UPDATE_URL;
  const log = opts.log ?? createLogger({ level: opts.logLevel ?? 'info' });
  const scheduler = opts.scheduler ?? realScheduler({ onError: (e) => log.error(`timer failed: ${e?.stack ?? e}`) });
  const now = () => scheduler.now();
  const rng = opts.rng ?? (opts.seed !== null && opts.seed !== undefined ? seededRandom(opts.seed) : cryptoRandom());
  const pace = opts.pace ?? (opts.paceScale !== undefined && opts.paceScale !== 1 ? scaledPace(opts.paceScale) : { ...DEFAULT_PACE });
  // The timer the players see follows the turn the table gives them.
  if (opts.turnMs) {
    pace.turn = opts.turnMs;
    pace.turnShown = shownTurnSeconds(opts.turnMs);
  }
  // The time bank is given in seconds as the players see them; the table's wait follows the pace.
  if (opts.timeBank !== undefined && opts.timeBank !== null) {
    pace.timeBankShown = opts.timeBank;
    pace.timeBank = Math.round(opts.timeBank * 1000 * (opts.paceScale ?? 1));
  }
  if (opts.seatGraceMs) pace.seatGrace = opts.seatGraceMs;
  if (opts.sitOutHands !== undefined && opts.sitOutHands !== null) pace.sitOutHands = opts.sitOutHands;
  if (opts.sitAndGoWaitMs !== undefined && opts.sitAndGoWaitMs !== null) pace.sitAndGoFill = opts.sitAndGoWaitMs;
  const db = opts.database ?? (await openDatabase({ url: opts.storeUrl ?? null, file: opts.db, memory: opts.memory, log }));
  const sessions = new Set();
  let io = null;
  /** Sends a record to every socket signed in to the account, in this process or another. */
  const toAccount = (accountId, name, record) => io.to(accountRoom(accountId)).emit(name, opts.stampEvents ? stamped(record) : record);

  const store = createAccountStore(db, { now, chipCeiling: opts.chipCeiling });
  // Between processes: socket.io's sharded Redis adapter, so a record for a socket on another
  // process reaches it; Redis also counts what the processes count together.
  const bus = opts.adapterUrl ? await connectBus(opts.adapterUrl, { log, nodeId: opts.nodeId }) : null;
  // Guesses spread over the processes of a cluster count together (in Redis).
  const freeGuesses = opts.accountFreeGuesses !== undefined ? { accountFreeFailures: opts.accountFreeGuesses } : {};
  const throttle = bus ? createSharedLoginThrottle(bus.pub, { now, log, ...freeGuesses, ...(opts.throttle ?? {}) }) : createLoginThrottle({ now, ...freeGuesses, ...(opts.throttle ?? {}) });
  const shared = bus ? createSharedLimits(bus.pub, { now, log }) : null;
  const signups = shared ? shared.signups(opts.accountsPerAddressPerDay ?? 30) : createSignupLimit({ now, perDay: opts.accountsPerAddressPerDay ?? 30 });
  const verifyGoogleToken = opts.verifyGoogleToken ?? createGoogleVerifier(opts.google, { now, log });
  const catalogue = { ...DEFAULT_CATALOGUE, ...(opts.catalogue ?? {}) };
  if (opts.purchaseChipsPerDay !== undefined) catalogue.chipsPerDay = opts.purchaseChipsPerDay;
  // A process of a cluster: alive while it holds its lock and lease; fenced when a peer found it gone.
  let fenceTables = () => {};
  const liveness = opts.adapterUrl
    ? await startLiveness({ url: opts.storeUrl, db, nodeId: opts.nodeId, log, onFenced: (why) => fenceTables(why) })
    : null;
  const ownerCheck = liveness ? (tx) => liveness.check(tx) : async () => {};
  // One seat per account: the tables in this process's memory, and across a cluster the
  // store's seats relation with the chips at stake.
  const seats = opts.adapterUrl ? storeSeats(db, { nodeId: opts.nodeId, now: Date.now, log, ownerCheck }) : localSeats();
  const bank = {
    ceiling: store.chipCeiling,
    balance: async (id) => (await store.byId(id))?.chips ?? null,
    /** The balances of these accounts for a hand about to start at the table: Map id → chips. */
    async balances(ids, tableId) {
      if (seats.shared) return seats.reserve(tableId, ids);
      const m = new Map();
      for (const id of ids) m.set(id, (await store.byId(id))?.chips ?? null);
      return m;
    },
    /** Seated at the table but not dealt in: nothing of theirs is at stake. */
    sitOut: (tableId, ids) => seats.clearStakes(tableId, ids),
    /** The account stood up from the table (after its booking). */
    vacated: (accountId, tableId) => seats.release(accountId, tableId),
    /**
     * The end of a hand: every participant's result in one transaction, accounts locked in
     * ascending id, after the owner's epoch is checked. In a cluster it is booked once per
     * (table, hand number): a repeat books nothing. Map id → false where a loss was refused.
     */
    settleHand(tableId, handNumber, results) {
      return db.transaction(async (tx) => {
        await ownerCheck(tx);
        const booked = new Map();
        if (seats.shared) {
          const first = await tx.run('INSERT INTO hands_booked (table_id, hand_number, node_id, booked_at) VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING', tableId, handNumber, opts.nodeId, Date.now());
          if (first.changes === 0) {
            log.warn(`room ${tableId}: hand ${handNumber} was booked already; nothing booked again`);
            return booked;
          }
        }
        const ids = results.map((r) => r.id).sort((a, b) => a - b);
        await tx.lockAccounts(ids);
        for (const id of ids) {
          const { result } = results.find((r) => r.id === id);
          const before = (await store.byId(id, tx))?.chips ?? 0;
          const ok = await store.settleHand(id, result, tx);
          booked.set(id, ok);
          const lost = before + result.delta - store.chipCeiling;
          if (ok && lost > 0) log.warn(`account ${id}: ${lost} chips won above the chip ceiling are not kept`);
          if (seats.shared) await tx.run('UPDATE seats SET at_stake = 0 WHERE account_id = ? AND table_id = ?', id, tableId);
        }
        return booked;
      });
    },
    // A player leaving mid-hand, booked at once. False when the loss was refused (larger than the balance).
    settle(id, result, tableId) {
      return db.transaction(async (tx) => {
        // A process found gone meanwhile books nothing: its tables are void, its players free.
        await ownerCheck(tx);
        const before = (await store.byId(id, tx))?.chips ?? 0;
        const booked = await store.settleHand(id, result, tx);
        // Booked, or refused and logged: either way nothing of this hand is at stake any more.
        if (seats.shared) await tx.run('UPDATE seats SET at_stake = 0 WHERE account_id = ? AND table_id = ?', id, tableId);
        const lost = before + result.delta - store.chipCeiling;
        if (booked && lost > 0) log.warn(`account ${id}: ${lost} chips won above the chip ceiling are not kept`);
        return booked;
      });
    },
  };
  let handsPlayed = 0;
  // Identifiers: counted here by one process, taken from the store by those of a cluster.
  const ids = opts.adapterUrl ? storeIds(db, { log }) : localIds();
  const lobby = createLobby({
    ids,
    seats,
    stakes: opts.stakes ?? DEFAULT_STAKES,
    scheduler,
    rng,
    log,
    pace,
    bank,
    botsPerRoom: opts.bots,
    sitAndGo: opts.sitAndGo === false ? null : { ledger: createTournamentLedger({ db, store, now, log }), rules: opts.sitAndGoRules ?? sitAndGoRules(opts) },
    catalogue: { avatars: Math.min(12, catalogue.avatars), frames: Math.min(8, catalogue.frames) },
    elsewhere: () => registry?.remote() ?? [],
    onHandEnd: (room, state) => {
      handsPlayed++;
      talk.handEnded(room, state);
    },
  });
  // In a cluster every lobby sees every process's live tables.
  const registry = liveness ? startTableRegistry({ db, nodeId: opts.nodeId, epoch: liveness.epoch, lobby, log }) : null;
  // The cap on a network's open connections counts them on every process.
  const sharedConnections = registry ? createSharedConnections(bus.pub, { nodeId: opts.nodeId, epoch: liveness.epoch, runs: registry.runs, log }) : null;
  bus?.onBack(() => setTimeout(() => sharedConnections?.rewrite(), 500).unref());
  const talk = createTableTalk({ lobby, scheduler, rng, log, rate: opts.talkRate });
  const table = createTableHandlers({ lobby, store, log });
  // --transfers-per-minute 0: no rate.
  const perMinute = opts.transfersPerMinute;
  const transferRate = perMinute === undefined ? undefined : perMinute === 0 ? { ratePerSecond: 1e9, burst: 1e9 } : { ratePerSecond: perMinute / 60, burst: Math.min(10, perMinute) };
  const { social, handlers: socialHandlers } = createSocial({ db, store, lobby, seats, now, log, toAccount, shared, transferRate });
  const referrals = { ...DEFAULT_REFERRALS };
  if (opts.referralHands !== undefined) referrals.hands = opts.referralHands;
  if (opts.referralsPerDay !== undefined) referrals.perDay = opts.referralsPerDay;
  const rewards = createRewards({ db, store, now, log, rng, leaderboardCacheMs: opts.leaderboardCacheMs ?? 1000, referrals: { ...referrals, ...(opts.referrals ?? {}) } });
  const accounts = createAccountService({ store, throttle, signups, verifyGoogleToken, log, rng, referrerOf: rewards.referrerOf });
  const shop = createShop({ db, store, now, log, catalogue, shared });

  const handlers = {
    AppInfo(session) {
      session.emit('AppInfo', { Version: APP_VERSION, UpdateURL: opts.updateUrl });
    },
    ...accounts,
    ...table.handlers,
    ...socialHandlers,
    ...rewards.handlers,
    ...shop,
    ...talk.handlers,
  };

  // Every refused request is answered, so that no client waits on silence; these refusals
  // are not for a player to read (our client never sends such requests), so no message.
  const refuse = (session, name, reason, why, message = '') => {
    log.warn(`refuse ${session.sid} ${name}: ${why}`);
    session.refuse?.(name, reason, message);
  };

  // A socket's requests are handled one after another, in the order they came: each handler
  // may wait for the store, and the next request sees what the one before it did. Sign-ins
  // are the exception: one runs beside the queue (its password check takes a while), and a
  // second one meanwhile is refused.
  function dispatch(session, name, record) {
    const route = Object.hasOwn(ROUTES, name) ? ROUTES[name] : null;
    if (!route) return refuse(session, name, 'unknown-event', 'unknown event');
    if (route.exclusive) {
      // A second press while the first is checked: the client's status line reads this.
      if (session.busy) return refuse(session, name, 'sign-in-busy', 'a sign-in is already being checked', 'Your sign-in is being checked. Please wait.');
      session.busy = true;
      return handle(session, name, record, route).finally(() => {
        session.busy = false;
      });
    }
    session.pending = (session.pending ?? Promise.resolve()).then(() => handle(session, name, record, route));
    return session.pending;
  }

  /** Checks a request's sign-in and identity, then runs its handler; never rejects. */
  async function handle(session, name, record, route) {
    if (session.withinBudget && !session.withinBudget(name)) return;
    if (route.auth !== false && !session.account) return refuse(session, name, 'not-signed-in', 'not signed in');
    if (route.self) {
      let why;
      try {
        why = checkSelf(session, record, route.self);
      } catch (e) {
        why = e.message;
      }
      if (why) return refuse(session, name, 'identity', `identity: ${why}`);
    }
    if (route.table && forwarding && !forwarding.isStandIn(session)) {
      let node = null;
      try {
        node = await forwarding.target(session, name, record);
      } catch (e) {
        log.warn(`${name} of ${session.sid}: the table's owner not found (${e.message}); handled here`);
      }
      if (node) return forwarding.forward(session, node, name, record);
    }
    try {
      await handlers[name](session, record, { social });
    } catch (e) {
      if (e instanceof RefusedError) {
        log.warn(`refuse ${session.sid} ${name}: ${e.message}`);
        session.refuse?.(name, e.reason, e.display);
      } else if (e instanceof RequestError) refuse(session, name, 'invalid-request', e.message);
      else {
        log.error(`handler ${name} failed: ${e?.stack ?? e}`);
        session.refuse?.(name, 'server-error', '');
      }
    }
  }

  const httpServer = http.createServer((req, res) => {
    res.writeHead(404, { 'content-type': 'text/plain' });
    res.end('not found\n');
  });
  io = attachTransport(httpServer, {
    log,
    adapter: bus?.adapter,
    trustProxy: opts.trustProxy ?? [],
    sharedConnections,
    now: Date.now,
    limits: { ...transportLimits(opts), ...opts.limits },
    pingInterval: opts.pingInterval,
    pingTimeout: opts.pingTimeout,
    stampEvents: opts.stampEvents,
    dispatch,
    onConnect(s) {
      s.beforeSignIn = (acc) => {
        if (s.account && s.account.id !== acc.id) {
          forwarding?.leftBy(s, 'signs in as another account');
          table.leaveAll(s, 'signs in as another account');
        }
      };
      sessions.add(s);
    },
    onDisconnect(s) {
      sessions.delete(s);
      if (s.account) {
        forwarding?.leftBy(s, 'disconnected');
        table.leaveAll(s, 'disconnected');
      }
    },
  });

  bus?.resubscribe(io);
  // Requests for tables of another process go there; those of other processes' sockets for
  // this one's tables come here.
  const forwarding = bus
    ? createForwarding({ bus, nodeId: opts.nodeId, epoch: liveness.epoch, registry, io, log, dispatch, table, lobby, sessions, stampEvents: opts.stampEvents })
    : null;

  fenceTables = (why) => {
    // No table of this process may book or deal any more; its players reconnect elsewhere.
    lobby.close();
    io.local.disconnectSockets(true);
    opts.onFenced?.(why);
  };

  let keepalive = null;
  let statsTimer = null;
  let closed = false;

  // A periodic line with the event loop's delay, memory and throughput (for load runs).
  function startStats(ms) {
    const h = monitorEventLoopDelay({ resolution: 1 });
    h.enable();
    let lastHands = 0;
    let lastAt = Date.now();
    statsTimer = setInterval(() => {
      const mem = process.memoryUsage();
      const t = Date.now();
      const rate = ((handsPlayed - lastHands) * 1000) / (t - lastAt);
      lastHands = handsPlayed;
      lastAt = t;
      const ms2 = (v) => (v / 1e6).toFixed(1);
      log.info(
        `stats lag_p50_ms=${ms2(h.percentile(50))} lag_p99_ms=${ms2(h.percentile(99))} lag_max_ms=${ms2(h.max)} ` +
          `rss_mb=${(mem.rss / 2 ** 20).toFixed(0)} heap_mb=${(mem.heapUsed / 2 ** 20).toFixed(0)} ` +
          `sessions=${sessions.size} rooms=${lobby.rooms.size} hands=${handsPlayed} hands_per_s=${rate.toFixed(2)}`,
      );
      h.reset();
    }, ms);
    statsTimer.unref();
  }

  return {
    log,
    io,
    db,
    store,
    bank,
    lobby,
    sessions,
    handlers,
    pace,
    stats: () => ({ handsPlayed, rooms: lobby.rooms.size, sessions: sessions.size }),
    async listen() {
      await ids.ready();
      await seats.ready();
      await registry?.ready();
      return new Promise((resolve, reject) => {
        httpServer.once('error', reject);
        httpServer.listen(opts.port, opts.host, () => {
          httpServer.off('error', reject);
          const addr = httpServer.address();
          if (opts.keepaliveMs > 0) {
            // To this process's own sockets, each through its session, so that the keep-alive
            // too stops at a socket that does not read: every process sends its own.
            keepalive = setInterval(() => { for (const s of sessions) s.emit('ContinueSockets'); }, opts.keepaliveMs);
            keepalive.unref();
          }
          lobby.start();
          if (opts.statsMs > 0) startStats(opts.statsMs);
          // The tables opened at start are in the registry before the process says it listens.
          Promise.resolve(registry?.refresh()).then(() => resolve({ host: addr.address, port: addr.port }));
        });
      });
    },
    async close() {
      if (closed) return;
      closed = true;
      if (keepalive) clearInterval(keepalive);
      if (statsTimer) clearInterval(statsTimer);
      lobby.close();
      forwarding?.stop();
      await registry?.stop();
      await new Promise((resolve) => io.close(() => resolve()));
      await new Promise((resolve) => (httpServer.listening ? httpServer.close(() => resolve()) : resolve()));
      if (!opts.database) await db.close();
      await liveness?.stop();
      await bus?.close();
    },
  };
}

// An in-process server for socket tests: memory database, manual clock, seeded randomness,
// captured log lines. Nothing timed happens at the tables until the test advances the clock.
//
// FELT_TEST_STORE=postgres runs every such server on PostgreSQL instead: a cluster started
// once per test file (testkit/services.js), one fresh database per server; with a URL
// (FELT_TEST_STORE=postgres://user@host:port/db) the databases are made in that cluster.

import { createGameServer } from '../src/app.js';
import { manualScheduler } from '../src/util/clock.js';
import { seededRandom } from '../src/util/random.js';
import { createLogger } from '../src/log.js';
import { connectClient } from './client.js';
import { testStoreUrl } from './store.js';
import { watchServerEmits } from './protocol.js';

/**
 * Counts the store operations in flight on db, wrapping its methods in place; settled()
 * resolves once none has been running for a turn of the event loop. A test's clock step
 * then waits for what the step started (a hand's balances read, a booking) however slow
 * the store is, instead of racing it with a count of flushes.
 */
function trackStoreWork(db) {
  let running = 0;
  for (const method of ['get', 'all', 'run', 'insert', 'exec', 'transaction']) {
    const original = db[method];
    if (typeof original !== 'function') continue;
    db[method] = (...args) => {
      running++;
      let result;
      try {
        result = original.apply(db, args);
      } catch (e) {
        running--;
        throw e;
      }
      Promise.resolve(result).then(
        () => running--,
        () => running--,
      );
      return result;
    };
  }
  const turn = () => new Promise((resolve) => setImmediate(resolve));
  return {
    async settled(limitMs = 10_000) {
      const until = Date.now() + limitMs;
      for (;;) {
        await turn();
        if (running === 0) {
          await turn();
          if (running === 0) return;
        }
        if (Date.now() > until) throw new Error(`store work still running after ${limitMs} ms`);
        await new Promise((resolve) => setTimeout(resolve, 2));
      }
    },
  };
}

export async function startTestServer(options = {}) {
  const lines = [];
  const log = createLogger({ level: 'debug', sink: (l) => lines.push(l) });
  const scheduler = options.scheduler ?? manualScheduler(Date.UTC(2025, 0, 15, 12, 0, 0));
  const storeUrl = options.database ? null : await testStoreUrl(options.db ?? null);
  const server = await createGameServer({
    port: 0,
    memory: !options.db && !options.database,
    ...(storeUrl ? { storeUrl } : {}),
    keepaliveMs: 0,
    bots: 0,
    log,
    scheduler,
    rng: seededRandom(options.seed ?? 42),
    // Tests flush with a request after every clock step: far above what a player sends.
    limits: { ratePerSecond: 1e6, burst: 1e6 },
    ...options,
  });
  // Everything the server sends is held to the client's list of events and fields; a test
  // whose server sent something else fails when it closes the server.
  const protocol = watchServerEmits(server.io);
  protocol.take();
  const storeWork = server.db ? trackStoreWork(server.db) : { settled: async () => {} };
  const { port } = await server.listen();
  const clients = [];
  const t = {
    server,
    port,
    sched: scheduler,
    lines,
    logged: (re) => lines.some((l) => re.test(l)),
    async client() {
      const c = await connectClient(port);
      clients.push(c);
      c.flush = (ms = 5000) => c.request('AppInfo', '{"S":null}', 'AppInfo', () => true, ms);
      return c;
    },
    /** Registers a new account through the create-account window; returns { c, me, token }. */
    async signedIn(email, password = 'correct horse 1') {
      const c = await t.client();
      const r = await c.request('UserRegister', { Name: '', Email: email, Password: password, Avatar: 0, Login: null }, 'VerifyUser');
      if (r.data.Status !== 'yes') throw new Error(`registration of ${email} failed`);
      return { c, me: r.data, token: r.data.Password };
    },
    /**
     * Advances the table clock in steps; after each, waits for the store work the step
     * started and flushes a client's events.
     */
    async advance(ms, client, step = 250) {
      for (let done = 0; done < ms; done += step) {
        scheduler.advance(Math.min(step, ms - done));
        await storeWork.settled();
        if (client) await client.flush();
      }
    },
    async close() {
      for (const c of clients) c.close();
      await server.close();
      const faults = protocol.take();
      if (faults.length) throw new Error(`the server sent what the protocol list does not name:\n  ${faults.join('\n  ')}`);
    },
  };
  return t;
}

/** Goes from the menu to a seat at the stake; returns { room, seat, you }. */
export async function enterRoom(c, me, stake = 10_000_000) {
  const docs = await c.request('GetDocuments', { One: 'yes', FValue: String(stake), Room: null, StartBet: null }, 'GetDocuments2');
  if (docs.data.Status !== 'yes') throw new Error('no room offered');
  const room = docs.data.Id;
  const check = await c.request('CheckSeatRoom', { Room: String(room) });
  if (check.data.Status !== 'yes') throw new Error('seat check failed');
  const sg = await c.request('StartGame', '{}');
  const rc = await c.request('Room', { StartBet: String(stake), Room: String(room) }, 'RoomConnected');
  const since = c.events.length;
  c.send('PlayerJoin', { Name: me.Name, Room: rc.data.Room, Chips: String(me.Chips), Bjp: '0', Jp: '0', Avatar: 0, Frame: 0, Level: '0', Vip: '', Id: String(me.Id) });
  const you = await c.next('YOU', () => true, 5000, { since });
  return { room, seat: you.data.Seat, you: you.data, startGame: sg.data };
}

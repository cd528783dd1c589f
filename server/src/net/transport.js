// Socket.IO transport: accepts WebSocket connections, turns each received event into
// (session, name, record) for the dispatch table, and enforces the per-socket limits.
//
// Every request of the client is one event with one JSON *text* argument that the server
// parses itself ("{\"S\":null}"); some requests come with no argument at all. Every reply is
// an event whose first argument is a JSON object.

import { Server } from 'socket.io';
import { isIP } from 'node:net';
import { maskPasswords, maskPasswordText } from '../log.js';
import { noteNumberNotation } from '../util/validate.js';
import { createBuckets } from '../util/buckets.js';
import { addressKey } from './address.js';
import { watchConnections, defaultMaxConnections } from './connections.js';

export const DEFAULT_LIMITS = {
  maxPayloadBytes: 64 * 1024, // one event's text argument
  maxFrameBytes: 128 * 1024, // one WebSocket message (Engine.IO maxHttpBufferSize)
  ratePerSecond: 40, // sustained messages per second per socket
  burst: 80, // messages a socket may send at once
  maxDepth: 8, // nesting of one argument (the client's records are flat)
  maxNodes: 4096, // values in one argument
  maxLogChars: 600,
  floodLogWindowMs: 1000, // a flood is logged once per window
  connectionsPerAddress: 64, // open connections from one network (0: no cap)
  addressPrefixes: { ipv4: 24, ipv6: 64 }, // what counts as one network
  maxConnections: null, // open TCP connections in all (null: what the descriptors allow)
  maxPendingHandshakes: 1024, // accepted connections still without a WebSocket handshake
  handshakeMs: 5000, // time a connection has to finish its handshake
  // What may wait to be sent to one socket that does not read: bytes in the WebSocket's
  // buffer, and packets queued behind it. Past either the socket is closed.
  maxQueuedBytes: 4 * 1024 * 1024,
  maxQueuedPackets: 8192,
  queueGraceMs: 1000, // how long a queue may stay past the bound before the socket is cut
  // What replies may cost, in bytes of text sent a second (bursts of four seconds' worth):
  // per socket, per account (all its sockets) and per address. 0 turns the budget off, an
  // address factor of 0 its per-address part.
  replyBytesPerSecond: 256 * 1024,
  accountReplyFactor: 2,
  addressReplyFactor: 8,
};

// Requests a budget never refuses, whose answers are small: the version check and a
// player's moves at the table.
const ALWAYS_ANSWERED = new Set(['AppInfo', 'BET', 'CHECK', 'FOLD', 'RAISE', 'PlayerLeave']);

/** About what a record costs to send: its text fields' length plus a little per field. */
export function replyCost(record) {
  if (record === null || typeof record !== 'object') return 16;
  let n = 16;
  for (const k in record) {
    const v = record[k];
    n += k.length + 8 + (typeof v === 'string' ? v.length : 0);
  }
  return n;
}

/**
 * The reply budget: what a socket, an account and an address have been sent, counted as they
 * are sent. A request is let through while all three are within their budget, so one asker
 * can go past it by at most one reply.
 */
export function createReplyBudget({ now, bytesPerSecond, accountFactor, addressFactor }) {
  if (!(bytesPerSecond > 0)) return null;
  const bucketsOf = (factor) => createBuckets({ now, ratePerSecond: bytesPerSecond * factor, burst: 4 * bytesPerSecond * factor });
  const sockets = bucketsOf(1);
  const accounts = bucketsOf(accountFactor);
  const addresses = bucketsOf(addressFactor);
  const perAddress = addressFactor > 0;
  return {
    /** null when the session may ask, else which budget it has spent. */
    spent(session) {
      if (!sockets.allows(session.sid)) return 'socket';
      if (session.account && !accounts.allows(session.account.id)) return 'account';
      if (perAddress && !addresses.allows(session.addressKey)) return 'address';
      return null;
    },
    charge(session, cost) {
      sockets.charge(session.sid, cost);
      if (session.account) accounts.charge(session.account.id, cost);
      if (perAddress) addresses.charge(session.addressKey, cost);
    },
  };
}

// Connections past the per-address cap that are still let in to receive their refusal.
const REFUSAL_SLACK = 8;

/**
 * Token bucket on an injectable clock. `stalledFor()` tells how long the event loop has just
 * been unable to read sockets: messages sent at the allowed rate during such a stall arrive
 * all at once afterwards, so the bucket may hold that much more than its burst meanwhile.
 */
export function createRateLimiter({ ratePerSecond, burst, now, stalledFor = () => 0, maxStallMs = 10_000 }) {
  let tokens = burst;
  let last = now();
  return {
    take() {
      const t = now();
      const stall = Math.min(maxStallMs, Math.max(0, stalledFor()));
      const cap = burst + (stall / 1000) * ratePerSecond;
      tokens = Math.min(Math.max(cap, tokens), tokens + ((t - last) / 1000) * ratePerSecond);
      if (stall === 0) tokens = Math.min(burst, tokens);
      last = t;
      if (tokens < 1) return false;
      tokens -= 1;
      return true;
    },
  };
}

/**
 * Watches the event loop with a short heartbeat. stalledFor() is how long the loop has just
 * been blocked: while the heartbeat is overdue, and for `graceMs` after a late beat (the
 * sockets' backlog may be read before or after the timers run).
 */
export function createLoopWatch({ now = Date.now, periodMs = 25, graceMs = 1000 } = {}) {
  let beat = now();
  let stall = 0;
  let stallEnd = -Infinity;
  const timer = setInterval(() => {
    const t = now();
    const late = t - beat - periodMs;
    if (late > periodMs) {
      stall = late;
      stallEnd = t;
    }
    beat = t;
  }, periodMs);
  timer.unref();
  return {
    stalledFor() {
      const t = now();
      return Math.max(0, t - beat - 2 * periodMs, t - stallEnd <= graceMs ? stall : 0);
    },
    stop: () => clearInterval(timer),
  };
}

/**
 * Measures a received value without recursion and gives up as soon as it passes a bound, so
 * that nothing later (logging, JSON.stringify, a handler) ever walks a hostile structure.
 * Returns null when the value is within { maxDepth, maxNodes, maxBytes }, else the reason.
 */
export function exceedsBounds(value, { maxDepth, maxNodes, maxBytes }) {
  const stack = [[value, 0]];
  let nodes = 1; // values seen, counted before they are queued
  let bytes = 0;
  while (stack.length) {
    const [v, depth] = stack.pop();
    if (typeof v === 'string') bytes += v.length;
    else if (v === null || typeof v !== 'object') bytes += 8;
    else if (ArrayBuffer.isView(v) || v instanceof ArrayBuffer) bytes += v.byteLength;
    else {
      if (depth >= maxDepth) return `nested deeper than ${maxDepth}`;
      const keys = Array.isArray(v) ? null : Object.keys(v);
      nodes += keys ? keys.length : v.length;
      if (nodes > maxNodes) return `more than ${maxNodes} values`;
      if (keys) {
        for (const k of keys) {
          bytes += k.length;
          stack.push([v[k], depth + 1]);
        }
      } else for (const x of v) stack.push([x, depth + 1]);
    }
    if (bytes > maxBytes) return 'payload too large';
  }
  return null;
}

/**
 * Decodes the argument list of one received event into a record (an object) or an error.
 * `limits` is the byte bound of one event, or { maxPayloadBytes, maxDepth, maxNodes }.
 */
export function decodeRecord(args, limits = DEFAULT_LIMITS) {
  const lim = typeof limits === 'number' ? { ...DEFAULT_LIMITS, maxPayloadBytes: limits } : { ...DEFAULT_LIMITS, ...limits };
  const bounds = { maxDepth: lim.maxDepth, maxNodes: lim.maxNodes, maxBytes: lim.maxPayloadBytes };
  // Every argument is bounded, including the ones no handler reads.
  for (const a of args) {
    if (typeof a === 'string') {
      if (a.length > lim.maxPayloadBytes) return { error: 'payload too large' };
    } else {
      const why = exceedsBounds(a, bounds);
      if (why) return { error: why };
    }
  }
  if (args.length === 0 || args[0] === undefined || args[0] === null) return { record: {} };
  let v = args[0];
  if (typeof v === 'string') {
    if (v.trim() === '') return { record: {} };
    try {
      v = JSON.parse(v);
    } catch {
      return { error: 'payload is not JSON' };
    }
  } else if (typeof v !== 'object' || ArrayBuffer.isView(v) || v instanceof ArrayBuffer) {
    return { error: 'payload is not a JSON text' };
  }
  // A client library that sends an object instead of its text is accepted the same way.
  if (v === null || typeof v !== 'object' || Array.isArray(v)) return { error: 'payload is not a JSON object' };
  const why = exceedsBounds(v, bounds);
  if (why) return { error: why };
  if (typeof args[0] === 'string') noteNumberNotation(v, args[0]);
  return { record: v };
}

/** The first argument as a log text, passwords masked; `record` is its decoded form, if any. */
function describeForLog(args, record, maxChars) {
  let text;
  if (args.length === 0) text = '';
  else if (record) text = JSON.stringify(maskPasswords(record));
  else if (typeof args[0] === 'string') text = maskPasswordText(args[0].slice(0, maxChars + 1));
  else text = `<${Array.isArray(args[0]) ? 'array' : typeof args[0]}>`;
  if (text === undefined) text = String(args[0]);
  return text.length > maxChars ? text.slice(0, maxChars) + `…(${text.length} chars)` : text;
}

/**
 * With --stamp-events every record the server sends carries SentAtUs: the send time on the
 * machine's monotonic clock (CLOCK_MONOTONIC, as process.hrtime gives it) in microseconds,
 * so that a client on the same machine can measure how long an event takes to reach its
 * handler. Records that are not objects are sent as they are.
 */
export function stamped(record) {
  if (record === null || typeof record !== 'object' || Array.isArray(record)) return record;
  return { ...record, SentAtUs: Number(process.hrtime.bigint() / 1000n) };
}

const plainV4 = (a) => (typeof a === 'string' && a.startsWith('::ffff:') && isIP(a.slice(7)) === 4 ? a.slice(7) : a);

/**
 * The address a connection comes from: its peer's, unless the peer is a trusted proxy (a
 * balancer in front); then the last address of X-Forwarded-For, the one that proxy added.
 */
export function clientAddress(trusted) {
  const proxies = new Set(trusted.map(plainV4));
  return (req) => {
    const peer = plainV4(req.socket?.remoteAddress ?? '');
    if (!proxies.has(peer)) return peer;
    const header = req.headers?.['x-forwarded-for'];
    const last = String(Array.isArray(header) ? header.join(',') : header ?? '').split(',').map((x) => x.trim()).filter(Boolean).at(-1);
    return last && isIP(plainV4(last)) ? plainV4(last) : peer;
  };
}

// Every socket signed in to an account is in that account's room, on whichever process of a
// cluster holds it: a record for the account reaches all of them through the adapter.
const ACCOUNT_ROOM = 'acct:';
export const accountRoom = (accountId) => `${ACCOUNT_ROOM}${accountId}`;
// And in a room of its own, through which the owner of a table on another process sends it
// the table's records (a socket's id is no room the adapter carries between processes).
export const socketRoom = (sid) => `sock:${sid}`;

/**
 * Starts Socket.IO on an http server.
 * dispatch(session, name, record) handles one request; onConnect(session) and
 * onDisconnect(session, reason) are called once per socket.
 */
export function attachTransport(httpServer, { log, limits = {}, now = Date.now, dispatch, onConnect, onDisconnect, pingInterval, pingTimeout, stampEvents = false, adapter, trustProxy = [], sharedConnections = null }) {
  const lim = { ...DEFAULT_LIMITS, ...limits };
  const addressOf = clientAddress(trustProxy);
  const keyOf = (address) => addressKey(address, lim.addressPrefixes);
  const perAddress = new Map(); // address key → open Engine.IO connections
  // A trusted proxy's TCP connections carry many clients: they are counted by the address the
  // proxy names, once their handshake tells it, not by the proxy's own.
  const proxies = new Set(trustProxy.map(plainV4));
  const cap = lim.connectionsPerAddress;
  // In a cluster the cap counts a network's connections on every process (in Redis).
  const shared = cap > 0 ? sharedConnections : null;
  shared?.attach(() => perAddress);
  const tcp = watchConnections(httpServer, {
    log,
    keyOf: (address) => (proxies.has(plainV4(address)) ? null : keyOf(address)),
    perAddress: cap > 0 ? cap + REFUSAL_SLACK : 0,
    maxConnections: lim.maxConnections ?? defaultMaxConnections(),
    maxPending: lim.maxPendingHandshakes,
    handshakeMs: lim.handshakeMs,
  });
  const io = new Server(httpServer, {
    path: '/socket.io',
    transports: ['websocket'],
    serveClient: false,
    maxHttpBufferSize: lim.maxFrameBytes,
    pingInterval: pingInterval ?? 25000,
    pingTimeout: pingTimeout ?? 20000,
    cors: { origin: false },
    ...(adapter ? { adapter } : {}),
    // Past the cap a few more connections are let in to be told why; beyond those the
    // upgrade itself is refused.
    allowRequest: (req, callback) => {
      const key = keyOf(addressOf(req));
      const open = perAddress.get(key) ?? 0;
      if (!shared) return callback(null, !(cap > 0 && open >= cap + REFUSAL_SLACK));
      shared.total(key).then((n) => callback(null, (n ?? open) < cap + REFUSAL_SLACK));
    },
  });
  const watch = createLoopWatch({ now });
  const budget = createReplyBudget({ now, bytesPerSecond: lim.replyBytesPerSecond, accountFactor: lim.accountReplyFactor, addressFactor: lim.addressReplyFactor });
  io.engine.on('connection', (raw) => {
    tcp.handshaken(raw.request?.socket);
    const address = addressOf(raw.request);
    raw.clientAddress = address;
    const key = keyOf(address);
    const n = (perAddress.get(key) ?? 0) + 1;
    perAddress.set(key, n);
    // Decided here, in the order the connections open: of a burst of parallel ones the
    // first up to the cap are kept.
    raw.overCap = cap > 0 && n > cap;
    // Across a cluster the order is the one in which Redis counts them.
    if (shared) raw.capCheck = shared.add(key).then((total) => (total === null ? raw.overCap : total > cap));
    raw.once('close', () => {
      const left = perAddress.get(key) - 1;
      if (left > 0) perAddress.set(key, left);
      else perAddress.delete(key);
      if (shared) raw.capCheck.then(() => shared.remove(key));
    });
  });
  httpServer.once('close', () => {
    watch.stop();
    tcp.stop();
  });

  io.on('connection', (socket) => {
    const address = socket.conn.clientAddress ?? addressOf(socket.request);
    if (!socket.conn.capCheck) return admit(socket, address, socket.conn.overCap);
    // What the socket sends before the cluster's count is known waits for it, in order.
    const waiting = [];
    const hold = (name, ...args) => waiting.push([name, args]);
    socket.onAny(hold);
    socket.conn.capCheck.then((overCap) => {
      socket.offAny(hold);
      if (!socket.connected) return;
      const onEvent = admit(socket, address, overCap);
      for (const [name, args] of waiting) onEvent?.(name, args);
    });
  });

  /** Sets up a socket whose connection count is known; returns its event handler, if admitted. */
  function admit(socket, address, overCap) {
    // A socket that does not read its replies is cut before what waits for it grows: the
    // server's memory stays bounded whatever a client does. A socket that reads can still be
    // behind for a moment: replies made in one turn of the event loop wait in Engine.IO's
    // queue until the WebSocket's last write is done, however fast the client reads. So a
    // queue past the bound is judged again a little later and the socket cut only if it is
    // still past it then; a queue four times the bound is cut at once.
    let choked = false;
    let verdict = null;
    const queued = () => {
      const conn = socket.conn;
      return { bytes: conn.transport?.socket?.bufferedAmount ?? 0, packets: conn.writeBuffer?.length ?? 0 };
    };
    const past = ({ bytes, packets }, factor) => bytes > factor * lim.maxQueuedBytes || packets > factor * lim.maxQueuedPackets;
    const choke = ({ bytes, packets }) => {
      choked = true;
      const conn = socket.conn;
      log.warn(`close ${socket.id} from ${address}: not reading its replies (${bytes} bytes and ${packets} packets waiting)`);
      conn.writeBuffer = [];
      socket.disconnect(true);
      conn.transport?.socket?.terminate?.();
    };
    const judge = () => {
      verdict = null;
      if (choked || !socket.connected) return;
      const q = queued();
      if (past(q, 1)) choke(q);
      else log.debug(`queue of ${socket.id} back within its bound (${q.bytes} bytes and ${q.packets} packets waiting)`);
    };
    const send = (name, record) => {
      if (choked) return;
      const q = queued();
      if (past(q, 4)) return choke(q);
      if (past(q, 1) && !verdict) {
        verdict = setTimeout(judge, lim.queueGraceMs);
        verdict.unref();
      }
      budget?.charge(session, replyCost(record));
      if (record === undefined) socket.emit(name);
      else socket.emit(name, record);
    };
    const session = {
      sid: socket.id,
      address,
      addressKey: keyOf(address),
      socket,
      account: null,
      dropped: 0,
      emit(name, record) {
        send(name, record === undefined || !stampEvents ? record : stamped(record));
      },
      /** A refusal the client can show: "Refused" { Event, Reason, Message }. */
      refuse(event, reason, message) {
        send('Refused', { Event: event, Reason: reason, Message: message });
      },
      disconnect() { socket.disconnect(true); },
      /** Joins the room of the signed-in account (and leaves any other account's). */
      joinAccount(accountId) {
        for (const r of socket.rooms) if (r.startsWith(ACCOUNT_ROOM)) socket.leave(r);
        socket.join([accountRoom(accountId), socketRoom(socket.id)]);
      },
    };
    if (overCap) {
      log.warn(`refuse connection ${socket.id} from ${address}: more than ${cap} connections from its network ${session.addressKey}`);
      session.refuse('connect', 'connections', 'Too many connections from your network. Please try again later.');
      // Let the refusal leave before the socket closes.
      setTimeout(() => socket.disconnect(true), 50).unref();
      return;
    }
    const limiter = createRateLimiter({ ratePerSecond: lim.ratePerSecond, burst: lim.burst, now, stalledFor: watch.stalledFor });
    log.info(`connect ${socket.id} from ${address}`);
    onConnect?.(session);

    // Checked when a request's turn comes (the requests of a socket are handled one after
    // another), so that what the ones before it sent is counted: true when it may run.
    session.withinBudget = (name) => {
      const spent = budget && !ALWAYS_ANSWERED.has(name) ? budget.spent(session) : null;
      if (!spent) return true;
      overBudget++;
      if (!budgetTimer) logOverBudget(name, spent);
      session.refuse(name, 'reply-budget', 'The server is busy with your requests. Please wait a moment.');
      return false;
    };
    // Requests refused for the reply budget are logged like a flood: once per window.
    let overBudget = 0;
    let overBudgetLogged = 0;
    let budgetTimer = null;
    const logOverBudget = (name, which) => {
      log.warn(`refuse ${socket.id} ${name}: reply budget of the ${which} spent (${overBudget} refused)`);
      overBudgetLogged = overBudget;
      budgetTimer = setTimeout(() => {
        budgetTimer = null;
        if (overBudget > overBudgetLogged) logOverBudget(name, which);
      }, lim.floodLogWindowMs);
      budgetTimer.unref();
    };

    // A flood is logged when it starts and then once per window with its running count.
    let floodTimer = null;
    let floodLogged = 0;
    let floodName = '';
    const logFlood = () => {
      log.warn(`drop ${socket.id} ${floodName}: rate limit (${session.dropped} dropped)`);
      floodLogged = session.dropped;
      floodTimer = setTimeout(() => {
        floodTimer = null;
        if (session.dropped > floodLogged) logFlood();
      }, lim.floodLogWindowMs);
      floodTimer.unref();
    };

    const received = (name, args) => {
      // Nothing a client sends may end the process: whatever escapes here is logged.
      try {
        onEvent(name, args);
      } catch (e) {
        log.error(`event ${String(name).slice(0, 40)} from ${socket.id} failed: ${e?.stack ?? e}`);
      }
    };
    socket.onAny((name, ...args) => received(name, args));

    function onEvent(name, args) {
      if (!limiter.take()) {
        session.dropped++;
        floodName = String(name).slice(0, 40);
        if (!floodTimer) logFlood();
        return;
      }
      if (typeof name !== 'string' || name.length > 64) {
        log.warn(`drop ${socket.id}: bad event name`);
        return;
      }
      const { record, error } = decodeRecord(args, lim);
      log.info(`recv ${socket.id} ${name} ${describeForLog(args, record, lim.maxLogChars)}`);
      if (error) {
        log.warn(`refuse ${socket.id} ${name}: ${error}`);
        session.refuse(name, 'malformed', '');
        return;
      }
      const r = dispatch(session, name, record);
      if (r && typeof r.catch === 'function') r.catch((e) => log.error(`handler ${name} failed: ${e?.stack ?? e}`));
    }

    socket.on('disconnect', (reason) => {
      log.info(`disconnect ${socket.id}: ${reason}`);
      if (floodTimer) clearTimeout(floodTimer);
      if (verdict) clearTimeout(verdict);
      if (budgetTimer) clearTimeout(budgetTimer);
      if (session.dropped > floodLogged) log.warn(`drop ${socket.id} ${floodName}: rate limit (${session.dropped} dropped)`);
      try {
        onDisconnect?.(session, reason);
      } catch (e) {
        log.error(`disconnect handler failed: ${e?.stack ?? e}`);
      }
    });
    return received;
  }

  return io;
}

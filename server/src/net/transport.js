// Socket.IO transport: accepts WebSocket connections, turns each received event into
// (session, name, record) for the dispatch table, and enforces the per-socket limits.
//
// Every request of the client is one event with one JSON *text* argument that the server
// parses itself ("{\"S\":null}"); some requests come with no argument at all. Every reply is
// an event whose first argument is a JSON object.

import { Server } from 'socket.io';
import { maskPasswords, maskPasswordText } from '../log.js';

export const DEFAULT_LIMITS = {
  maxPayloadBytes: 64 * 1024, // one event's text argument
  maxFrameBytes: 128 * 1024, // one WebSocket message (Engine.IO maxHttpBufferSize)
  ratePerSecond: 40, // sustained messages per second per socket
  burst: 80, // messages a socket may send at once
  maxLogChars: 600,
};

/** Token bucket on an injectable clock. */
export function createRateLimiter({ ratePerSecond, burst, now }) {
  let tokens = burst;
  let last = now();
  return {
    take() {
      const t = now();
      tokens = Math.min(burst, tokens + ((t - last) / 1000) * ratePerSecond);
      last = t;
      if (tokens < 1) return false;
      tokens -= 1;
      return true;
    },
  };
}

/** Decodes the argument list of one received event into a record (an object) or an error. */
export function decodeRecord(args, maxPayloadBytes) {
  if (args.length === 0 || args[0] === undefined || args[0] === null) return { record: {} };
  let v = args[0];
  if (typeof v === 'string') {
    if (v.length > maxPayloadBytes) return { error: 'payload too large' };
    if (v.trim() === '') return { record: {} };
    try {
      v = JSON.parse(v);
    } catch {
      return { error: 'payload is not JSON' };
    }
  } else if (typeof v === 'object' && !Buffer.isBuffer(v) && !(v instanceof ArrayBuffer)) {
    // A client library that sends an object instead of its text: accepted the same way.
    if (JSON.stringify(v).length > maxPayloadBytes) return { error: 'payload too large' };
  } else {
    return { error: 'payload is not a JSON text' };
  }
  if (v === null || typeof v !== 'object' || Array.isArray(v)) return { error: 'payload is not a JSON object' };
  return { record: v };
}

function describeForLog(args, maxChars) {
  let text;
  if (args.length === 0) text = '';
  else if (typeof args[0] === 'string') {
    try {
      text = JSON.stringify(maskPasswords(JSON.parse(args[0])));
    } catch {
      text = maskPasswordText(args[0]);
    }
  } else {
    try {
      text = JSON.stringify(maskPasswords(args[0]));
    } catch {
      text = '<unprintable>';
    }
  }
  if (text === undefined) text = String(args[0]);
  return text.length > maxChars ? text.slice(0, maxChars) + `…(${text.length} chars)` : text;
}

/**
 * Starts Socket.IO on an http server.
 * dispatch(session, name, record) handles one request; onConnect(session) and
 * onDisconnect(session, reason) are called once per socket.
 */
export function attachTransport(httpServer, { log, limits = {}, now = Date.now, dispatch, onConnect, onDisconnect, pingInterval, pingTimeout }) {
  const lim = { ...DEFAULT_LIMITS, ...limits };
  const io = new Server(httpServer, {
    path: '/socket.io',
    transports: ['websocket'],
    serveClient: false,
    maxHttpBufferSize: lim.maxFrameBytes,
    pingInterval: pingInterval ?? 25000,
    pingTimeout: pingTimeout ?? 20000,
    cors: { origin: false },
  });

  io.on('connection', (socket) => {
    const address = socket.handshake.address;
    const session = {
      sid: socket.id,
      address,
      socket,
      account: null,
      dropped: 0,
      emit(name, record) {
        if (record === undefined) socket.emit(name);
        else socket.emit(name, record);
      },
      disconnect() { socket.disconnect(true); },
    };
    const limiter = createRateLimiter({ ratePerSecond: lim.ratePerSecond, burst: lim.burst, now });
    log.info(`connect ${socket.id} from ${address}`);
    onConnect?.(session);

    socket.onAny((name, ...args) => {
      if (!limiter.take()) {
        session.dropped++;
        // One line per second of flooding is enough to see it.
        if (session.dropped === 1 || session.dropped % 100 === 0) {
          log.warn(`drop ${socket.id} ${String(name).slice(0, 40)}: rate limit (${session.dropped} dropped)`);
        }
        return;
      }
      if (typeof name !== 'string' || name.length > 64) {
        log.warn(`drop ${socket.id}: bad event name`);
        return;
      }
      log.info(`recv ${socket.id} ${name} ${describeForLog(args, lim.maxLogChars)}`);
      const { record, error } = decodeRecord(args, lim.maxPayloadBytes);
      if (error) {
        log.warn(`refuse ${socket.id} ${name}: ${error}`);
        return;
      }
      try {
        const r = dispatch(session, name, record);
        if (r && typeof r.catch === 'function') r.catch((e) => log.error(`handler ${name} failed: ${e?.stack ?? e}`));
      } catch (e) {
        log.error(`handler ${name} failed: ${e?.stack ?? e}`);
      }
    });

    socket.on('disconnect', (reason) => {
      log.info(`disconnect ${socket.id}: ${reason}`);
      try {
        onDisconnect?.(session, reason);
      } catch (e) {
        log.error(`disconnect handler failed: ${e?.stack ?? e}`);
      }
    });
  });

  return io;
}

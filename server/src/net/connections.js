// TCP connections counted from the moment they are accepted, before any WebSocket handshake:
// a connection that never speaks still holds a file descriptor. Each network (address key)
// holds a bounded number, handshakes that do not finish in time are cut, and the server
// keeps descriptors in reserve for players. Refusals are logged once a second with counts.

import fs from 'node:fs';

// Descriptors kept for the database, the log and whatever else the process opens.
const DESCRIPTOR_RESERVE = 256;

/** The process's soft limit of open files, or null where it cannot be read. */
export function openFileLimit() {
  try {
    const m = /^Max open files\s+(\d+)/m.exec(fs.readFileSync('/proc/self/limits', 'utf8'));
    return m ? Number(m[1]) : null;
  } catch {
    return null;
  }
}

/** The default bound of open connections: what the descriptors allow, less a reserve. */
export function defaultMaxConnections() {
  const fds = openFileLimit();
  return fds ? Math.max(64, fds - DESCRIPTOR_RESERVE) : 10_000;
}

/**
 * Watches httpServer's accepted sockets. `perAddress` (0: none) bounds the sockets of one
 * address key, handshaken or not, `maxConnections` all of them, and `maxPending` those still
 * without a finished handshake, which last at most `handshakeMs`.
 */
export function watchConnections(httpServer, { log, keyOf, perAddress, maxConnections, maxPending, handshakeMs, logWindowMs = 1000 }) {
  const open = new Map(); // address key → sockets open
  let total = 0;
  let pending = 0;
  const refused = new Map(); // why → { count, keys: Set }
  let logTimer = null;

  function flushLog() {
    logTimer = null;
    for (const [why, r] of refused) {
      const keys = [...r.keys].slice(0, 5).join(', ');
      log.warn(`refuse ${r.count} connections: ${why} (from ${keys}${r.keys.size > 5 ? ', …' : ''})`);
    }
    refused.clear();
  }
  function note(why, key) {
    const r = refused.get(why) ?? { count: 0, keys: new Set() };
    r.count++;
    if (r.keys.size < 50) r.keys.add(key);
    refused.set(why, r);
    if (!logTimer) {
      // The first refusal is told at once, the rest once per window.
      flushLog();
      logTimer = setTimeout(flushLog, logWindowMs);
      logTimer.unref();
    }
  }

  httpServer.on('connection', (sock) => {
    // null: an address not counted on its own (a trusted proxy's).
    const key = keyOf(sock.remoteAddress);
    const n = key === null ? 0 : (open.get(key) ?? 0);
    let why = null;
    if (perAddress > 0 && key !== null && n >= perAddress) why = `more than ${perAddress} from one network`;
    else if (total >= maxConnections) why = `the server holds ${maxConnections} connections`;
    else if (pending >= maxPending) why = `${maxPending} handshakes under way`;
    if (why) {
      note(why, key);
      sock.destroy();
      return;
    }
    if (key !== null) open.set(key, n + 1);
    total++;
    pending++;
    sock.handshakePending = true;
    sock.handshakeTimer = setTimeout(() => {
      if (!sock.handshakePending) return;
      note(`no handshake within ${handshakeMs} ms`, key);
      sock.destroy();
    }, handshakeMs);
    sock.handshakeTimer.unref();
    sock.once('close', () => {
      clearTimeout(sock.handshakeTimer);
      if (sock.handshakePending) pending--;
      total--;
      if (key === null) return;
      const left = open.get(key) - 1;
      if (left > 0) open.set(key, left);
      else open.delete(key);
    });
  });

  return {
    /** The socket has finished its handshake: it no longer counts as pending. */
    handshaken(sock) {
      if (!sock?.handshakePending) return;
      sock.handshakePending = false;
      clearTimeout(sock.handshakeTimer);
      pending--;
    },
    stop() {
      if (logTimer) clearTimeout(logTimer);
      flushLog();
    },
  };
}

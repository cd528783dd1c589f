// A scripted client on npm's socket.io-client: sends requests as the Felt client does (one
// JSON text argument) and collects every event the server sends.

import { io } from 'socket.io-client';

/** `localAddress` picks the address the client connects from (any 127.x.y.z on loopback). */
export function connectClient(port, { host = '127.0.0.1', headers = null, localAddress } = {}) {
  const socket = io(`http://${host}:${port}`, {
    ...(headers ? { extraHeaders: headers } : {}),
    ...(localAddress ? { localAddress } : {}),
    path: '/socket.io',
    transports: ['websocket'],
    reconnection: false,
    forceNew: true,
    timeout: 5000,
  });
  const events = [];
  const waiters = [];
  socket.onAny((name, ...args) => {
    const e = { name, data: args[0], args };
    events.push(e);
    for (const w of [...waiters]) {
      if (w.match(e)) {
        waiters.splice(waiters.indexOf(w), 1);
        clearTimeout(w.timer);
        w.resolve(e);
      }
    }
  });
  const client = {
    socket,
    events,
    /** Sends name with the record serialised to JSON text, as the Felt client does. */
    send(name, record) {
      if (record === undefined) socket.emit(name);
      else socket.emit(name, typeof record === 'string' ? record : JSON.stringify(record));
    },
    /** Resolves with the first event (already received or future) named name that passes pred. */
    next(name, pred = () => true, ms = 5000, { since = 0 } = {}) {
      const match = (e) => e.name === name && pred(e.data, e);
      const found = events.slice(since).find(match);
      if (found) return Promise.resolve(found);
      return new Promise((resolve, reject) => {
        const w = { match, resolve };
        w.timer = setTimeout(() => {
          waiters.splice(waiters.indexOf(w), 1);
          reject(new Error(`timed out waiting for ${name}; got ${events.map((x) => x.name).slice(-30).join(',')}`));
        }, ms);
        waiters.push(w);
      });
    },
    /** Sends a request and waits for the next reply named reply (default: same name). */
    async request(name, record, reply = name, pred = () => true, ms = 5000) {
      const since = events.length;
      const p = client.next(name === reply ? reply : reply, pred, ms, { since });
      client.send(name, record);
      return p;
    },
    /** Events named name received from index since. */
    all(name, since = 0) {
      return events.slice(since).filter((e) => e.name === name);
    },
    close() {
      socket.disconnect();
    },
  };
  return new Promise((resolve, reject) => {
    socket.once('connect', () => resolve(client));
    socket.once('connect_error', reject);
  });
}

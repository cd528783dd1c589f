// The bus between the processes of a cluster: socket.io's sharded Redis adapter over ioredis
// (it subscribes again by itself once Redis is back; what was sent meanwhile is lost, and the
// tables resend what their players need). Each process listens to the rooms of its own
// sockets only.

import { Redis } from 'ioredis';
import { createShardedAdapter } from '@socket.io/redis-adapter';

export async function connectBus(url, { log, nodeId }) {
  const options = {
    // Retry every half second up to 2 s apart, for as long as it takes.
    retryStrategy: (times) => Math.min(times * 500, 2000),
    // A record sent while Redis is down is dropped, not sent late to a table that moved on.
    enableOfflineQueue: false,
    maxRetriesPerRequest: 1,
    connectionName: `felt-${nodeId}`,
  };
  const pub = new Redis(url, { ...options, lazyConnect: true });
  const sub = new Redis(url, { ...options, lazyConnect: true });
  // This process's own channel: requests for its tables forwarded by the other processes, and
  // their answers to what it forwarded (ioredis subscribes again after a reconnection).
  const inbox = new Redis(url, { ...options, lazyConnect: true });
  const inboxChannel = (id) => `felt-node:${id}`;
  // The adapter (un)subscribes as rooms come and go and does not wait for the answer: while
  // Redis is down that answer is a refusal, which is logged here instead of ending the process.
  // A room subscribed meanwhile is subscribed again once Redis is back (see resubscribe).
  for (const name of ['ssubscribe', 'sunsubscribe']) {
    const original = sub[name].bind(sub);
    sub[name] = (...args) => {
      const done = original(...args);
      done.catch((e) => log.warn(`redis ${name}: ${e.message}`));
      return done;
    };
  }
  const backListeners = [];
  let down = false;
  let subDown = false;
  // A quick restart reconnects without an error: the closed connection is what counts.
  sub.on('close', () => {
    subDown = true;
  });
  sub.on('ready', () => {
    if (!subDown) return;
    subDown = false;
    for (const fn of backListeners) fn();
  });
  for (const [name, client] of [['publish', pub], ['subscribe', sub], ['inbox', inbox]]) {
    client.on('error', (e) => {
      if (!down) log.warn(`redis ${name}: ${e.message}`);
      down = true;
    });
    client.on('ready', () => {
      if (down) log.info(`redis ${name}: connected again`);
      down = false;
    });
  }
  try {
    await Promise.all([pub.connect(), sub.connect(), inbox.connect()]);
    await inbox.subscribe(inboxChannel(nodeId));
  } catch (e) {
    pub.disconnect();
    sub.disconnect();
    inbox.disconnect();
    throw new Error(`cannot reach Redis at ${url}: ${e.message}`);
  }
  return {
    pub,
    sub,
    adapter: createShardedAdapter(pub, sub, { channelPrefix: 'felt' }),
    /** Sends a message to one process's inbox; rejects while Redis is unreachable. */
    send: (id, message) => pub.publish(inboxChannel(id), JSON.stringify(message)),
    /** handler(message) for every message to this process's inbox. */
    onMessage(handler) {
      inbox.on('message', (channel, text) => {
        let message;
        try {
          message = JSON.parse(text);
        } catch {
          return log.warn(`redis inbox: a message that is not JSON dropped`);
        }
        handler(message);
      });
    },
    /** fn() each time the adapter's subscriptions are back after Redis was unreachable. */
    onBack: (fn) => backListeners.push(fn),
    /**
     * Once Redis is back, every room with a socket here is subscribed to again: those that
     * were joined while it was down were never subscribed (subscribing twice is harmless).
     */
    resubscribe(io) {
      backListeners.push(() => {
        const adapter = io.of('/').adapter;
        for (const room of adapter.rooms.keys()) if (!adapter.sids.has(room)) sub.ssubscribe(adapter.dynamicChannel(room));
      });
    },
    async close() {
      await Promise.allSettled([pub.quit(), sub.quit(), inbox.quit()]);
    },
  };
}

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
  let down = false;
  for (const [name, client] of [['publish', pub], ['subscribe', sub]]) {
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
    await Promise.all([pub.connect(), sub.connect()]);
  } catch (e) {
    pub.disconnect();
    sub.disconnect();
    throw new Error(`cannot reach Redis at ${url}: ${e.message}`);
  }
  return {
    pub,
    sub,
    adapter: createShardedAdapter(pub, sub, { channelPrefix: 'felt' }),
    async close() {
      await Promise.allSettled([pub.quit(), sub.quit()]);
    },
  };
}

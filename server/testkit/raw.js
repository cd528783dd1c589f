// A bare WebSocket speaking Engine.IO 4 / Socket.IO 5 by hand, so that a test sends exactly
// the frame it means (socket.io-client would encode, and refuse, hostile values itself).

import WebSocket from 'ws';

export function connectRaw(port, { host = '127.0.0.1' } = {}) {
  const ws = new WebSocket(`ws://${host}:${port}/socket.io/?EIO=4&transport=websocket`);
  const events = [];
  const waiters = [];
  const raw = {
    ws,
    events,
    closed: new Promise((resolve) => ws.once('close', resolve)),
    /** Sends one text (or binary) WebSocket message as it is. */
    frame(data) {
      ws.send(data);
    },
    /** Sends an event whose arguments are the given JSON texts, joined as written. */
    emit(name, ...argTexts) {
      ws.send(`42${JSON.stringify([name]).slice(0, -1)}${argTexts.map((a) => `,${a}`).join('')}]`);
    },
    next(name, ms = 5000) {
      const found = events.find((e) => e.name === name && !e.taken);
      if (found) {
        found.taken = true;
        return Promise.resolve(found);
      }
      return new Promise((resolve, reject) => {
        const w = { name, resolve };
        w.timer = setTimeout(() => reject(new Error(`raw socket: no ${name} in time`)), ms);
        waiters.push(w);
      });
    },
    close() {
      ws.close();
    },
  };
  ws.on('message', (data, isBinary) => {
    if (isBinary) return;
    const text = data.toString();
    if (text === '2') return ws.send('3'); // Engine.IO ping
    if (text.startsWith('0')) return ws.send('40'); // open: join the default namespace
    if (!text.startsWith('42')) return;
    const [name, record] = JSON.parse(text.slice(2));
    const e = { name, data: record };
    const w = waiters.find((x) => x.name === name);
    if (w) {
      waiters.splice(waiters.indexOf(w), 1);
      clearTimeout(w.timer);
      e.taken = true;
      w.resolve(e);
    }
    events.push(e);
  });
  return new Promise((resolve, reject) => {
    ws.once('error', reject);
    ws.on('message', function joined(data) {
      if (data.toString().startsWith('40')) {
        ws.off('message', joined);
        resolve(raw);
      }
    });
  });
}

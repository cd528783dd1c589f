// The benchmark's Socket.IO server (npm's socket.io 4.8 from server/node_modules).
// Prints "listening <port>". Answers:
//   "Flood" {count}  → `count` small "BET" events, written as pre-encoded WebSocket frames,
//                      1,000 per write, so that the server is never what limits the rate
//   "Ping"           → one pre-encoded "Pong" event written straight to the socket, so
//                      that the round trip measures the client and not socket.io's encoder
import { createRequire } from "node:module";
import http from "node:http";

const require = createRequire(new URL("../../server/package.json", import.meta.url));
const { Server } = require("socket.io");

const BET = '42["BET",{"BetAmount":1500,"Seat":3,"Chips":98500}]';
const PER_WRITE = 1000;

// One unmasked text frame (server to client), as RFC 6455 lays it out.
function frame(text) {
  const payload = Buffer.from(text);
  const header = payload.length < 126 ? Buffer.from([0x81, payload.length]) : Buffer.from([0x81, 126, payload.length >> 8, payload.length & 0xff]);
  return Buffer.concat([header, payload]);
}

const pong = frame('42["Pong","x"]');
const batch = Buffer.concat(Array.from({ length: PER_WRITE }, () => frame(BET)));

async function flood(tcp, count) {
  let left = count;
  while (left > 0) {
    const n = Math.min(left, PER_WRITE);
    const chunk = n === PER_WRITE ? batch : batch.subarray(0, (batch.length / PER_WRITE) * n);
    left -= n;
    if (!tcp.write(chunk)) await new Promise((resolve) => tcp.once("drain", resolve));
  }
}

const httpServer = http.createServer();
const io = new Server(httpServer, {
  transports: ["websocket"],
  perMessageDeflate: false,
  pingInterval: 600000,
  pingTimeout: 600000,
});

io.on("connection", (socket) => {
  socket.on("Flood", (text) => {
    const { count } = JSON.parse(text);
    flood(socket.conn.transport.socket._socket, count);
  });
  socket.on("Ping", () => socket.conn.transport.socket._socket.write(pong));
});

httpServer.listen(Number(process.argv[2] ?? 0), "127.0.0.1", () => {
  console.log(`listening ${httpServer.address().port}`);
});

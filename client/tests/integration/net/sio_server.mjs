// A Socket.IO 4.8 server (npm's, from server/node_modules) for the client's integration
// tests. It prints "listening <port>" once ready and one line per notable happening, and
// answers a few control events from the client under test.
//
// node sio_server.mjs [--port N] [--ping-interval MS] [--ping-timeout MS]
//                     [--tls CERT KEY] [--connect-error MESSAGE] [--refuse-upgrade]
//                     [--announce-pongs] [--kick-after MS]
//
// --kick-after: the server disconnects every socket MS ms after it has connected.
//
// Control events (each carries one JSON text, as the client sends them):
//   "Echo" args...          → "Echo" with the same arguments
//   "EmitBack" {name, args} → event `name` with `args` spread as its arguments
//   "Raw" {frames, marker}  → WebSocket messages written as they are, bypassing the
//                             encoder; a frame is {parts: [{s, n}]} (s repeated n times)
//                             or {binary: base64}; then "Marker" if asked
//   "RawLog"                → "RawLog" with every message frame received so far, as sent
//   "Kick"                  → the server disconnects the socket

import { createRequire } from "node:module";
import { readFileSync } from "node:fs";
import http from "node:http";
import https from "node:https";

const require = createRequire(new URL("../../../../server/package.json", import.meta.url));
const { Server } = require("socket.io");

function option(name, count = 1) {
  const i = process.argv.indexOf(name);
  if (i < 0) return undefined;
  return count === 0 ? true : process.argv.slice(i + 1, i + 1 + count);
}

const port = Number(option("--port")?.[0] ?? 0);
const pingInterval = Number(option("--ping-interval")?.[0] ?? 25000);
const pingTimeout = Number(option("--ping-timeout")?.[0] ?? 20000);
const tls = option("--tls", 2);
const connectError = option("--connect-error")?.[0];
const refuseUpgrade = option("--refuse-upgrade", 0);
const announcePongs = option("--announce-pongs", 0);
const kickAfter = option("--kick-after")?.[0];

const httpServer = tls
  ? https.createServer({ cert: readFileSync(tls[0]), key: readFileSync(tls[1]) })
  : http.createServer();

const rawLog = [];

if (refuseUpgrade) {
  // Refuses the WebSocket handshake but keeps the connection alive, as some proxies do.
  httpServer.on("upgrade", (req, socket) => {
    socket.write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: keep-alive\r\n\r\n");
  });
} else {
  const io = new Server(httpServer, {
    transports: ["websocket"],
    pingInterval,
    pingTimeout,
    perMessageDeflate: false,
  });

  io.engine.on("connection", (conn) => {
    let pongs = 0;
    conn.on("packet", (packet) => {
      if (packet.type === "message") rawLog.push("4" + packet.data);
      if (packet.type === "pong" && announcePongs) {
        pongs += 1;
        const socket = [...io.of("/").sockets.values()].find((s) => s.conn === conn);
        socket?.emit("Pong", pongs);
      }
    });
  });

  if (connectError) io.use((socket, next) => next(new Error(connectError)));

  const attach = (nsp) =>
    nsp.on("connection", (socket) => {
      console.log(`connection ${nsp.name}`);
      socket.on("disconnect", (reason) => console.log(`disconnect ${reason}`));
      if (kickAfter !== undefined) setTimeout(() => socket.disconnect(true), Number(kickAfter));
      socket.on("Echo", (...args) => socket.emit("Echo", ...args));
      socket.on("EmitBack", (text) => {
        const { name, args } = JSON.parse(text);
        socket.emit(name, ...args);
      });
      socket.on("RawLog", () => socket.emit("RawLog", rawLog));
      socket.on("Kick", () => socket.disconnect(true));
      socket.on("Raw", (text) => {
        const { frames, marker } = JSON.parse(text);
        const ws = socket.conn.transport.socket;
        for (const frame of frames) {
          if (frame.binary !== undefined) ws.send(Buffer.from(frame.binary, "base64"));
          else ws.send(frame.parts.map(({ s, n = 1 }) => s.repeat(n)).join(""));
        }
        if (marker) socket.emit("Marker");
      });
    });
  attach(io.of("/"));
  attach(io.of("/lobby"));
}

httpServer.listen(port, "127.0.0.1", () => {
  console.log(`listening ${httpServer.address().port}`);
});

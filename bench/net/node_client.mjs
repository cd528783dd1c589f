// npm's socket.io-client on the same flood and round trip as our client, for comparison.
//   node node_client.mjs URL rate COUNT   → {"rate": events per second}
//   node node_client.mjs URL rtt COUNT    → {"p50": µs, "p99": µs}
import { createRequire } from "node:module";

const require = createRequire(new URL("../../server/package.json", import.meta.url));
const { io } = require("socket.io-client");

const [url, mode, countText] = process.argv.slice(2);
const count = Number(countText);
const socket = io(url, { transports: ["websocket"], reconnection: false });

function finish(result) {
  console.log(JSON.stringify(result));
  socket.close();
  process.exit(0);
}

socket.on("connect", () => {
  if (mode === "rate") {
    let received = 0;
    let start = 0n;
    socket.on("BET", () => {
      if (++received === count) finish({ rate: count / (Number(process.hrtime.bigint() - start) / 1e9) });
    });
    start = process.hrtime.bigint();
    socket.emit("Flood", JSON.stringify({ count }));
  } else {
    const times = [];
    let sent = 0n;
    const ping = () => {
      sent = process.hrtime.bigint();
      socket.emit("Ping", "x");
    };
    socket.on("Pong", () => {
      times.push(Number(process.hrtime.bigint() - sent) / 1000);
      if (times.length === count) {
        times.sort((a, b) => a - b);
        finish({ p50: times[Math.floor(count * 0.5)], p99: times[Math.floor(count * 0.99)] });
      } else {
        ping();
      }
    });
    ping();
  }
});
socket.on("connect_error", (e) => {
  console.error(e.message);
  process.exit(1);
});

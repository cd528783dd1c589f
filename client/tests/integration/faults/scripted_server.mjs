// A scripted Socket.IO server (npm's socket.io from server/node_modules) for the fault and
// refusal tests: just enough of the game's protocol to sign in and reach a table, plus a
// hostile flood or one refusal. It prints "listening <port>" once ready.
//
// node scripted_server.mjs --version V [--port N] [--flood N --seed S] [--refuse CASE]
//
// --flood N: the first N events sent are hostile (random names, random, truncated,
//   oversized and deeply nested payloads, a few frames that break the session); requests
//   are left unanswered until then, an "AppInfo" asked meanwhile is answered afterwards,
//   and "flood done" is printed.
// --refuse CASE: the first request of the case is refused as the reference server refuses
//   it; the next one is granted. CASE is accounts-per-address (a new account by the guest
//   button), sign-in-throttled (the e-mail sign-in), seat-elsewhere (the seat check),
//   chip-ceiling (a chip purchase) or connections (the first connection itself).

import { createRequire } from "node:module";
import http from "node:http";

const require = createRequire(new URL("../../../../server/package.json", import.meta.url));
const { Server } = require("socket.io");

function option(name) {
  const i = process.argv.indexOf(name);
  return i < 0 ? undefined : process.argv[i + 1];
}

const version = option("--version") ?? "1.0.0";
const floodTotal = Number(option("--flood") ?? 0);
let seed = Number(option("--seed") ?? 1) >>> 0;
const refusal = option("--refuse");

// mulberry32: the same flood for the same seed.
function random() {
  seed = (seed + 0x6d2b79f5) >>> 0;
  let t = seed;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const below = (n) => Math.floor(random() * n);
const pick = (list) => list[below(list.length)];

// The names the client handles, so that much of the flood reaches real handlers. "AppInfo"
// is left out: another version in its reply asks the player to update, by design.
const known = [
  "VerifyUser", "UserRegister", "AlreadyRegisterd", "UpdatePlayerData", "GetDocuments", "GetDocuments2",
  "GetDocuments3", "CheckSeatRoom", "StartGame", "RoomConnected", "YOU", "PlayerJoin", "WatchPlayerJoin",
  "PlayerLeave", "BlindBet", "PassCard", "StartPlay", "CurrPlay", "BET", "RAISE", "CHECK", "FOLD", "ALLIN",
  "ChipsUpdate", "CenterCardOpen", "WIN", "StartWinShare", "ChipsShare", "ChipsShare2", "ChipsShareLoss",
  "NoChipsRemove", "Reset", "RevealCards", "PlayerDetails", "PlayerDetailsSingle", "CheckFriends",
  "FriendsPanel", "InvitationPanel", "MessagesPanel", "GetMessage", "GetTransfer", "TransferChips",
  "TransferReceived", "Redeem", "GETVIP", "HandReward", "LevelReward", "FriendReward",
  "GetDailyRewardStatusData", "GetDailyReward", "ChipsLeader", "verifyAvatar", "Refused", "RoomFull",
  "ContinueSockets",
];
const fields = [
  "Status", "Seat", "Chips", "BetAmount", "Shuffle", "Cards", "CenterCardValue", "PotValue", "CurrPlay",
  "MaxBet", "Timer", "Name", "Id", "ID", "Room", "Wait", "TotalPlayer", "Avatar", "Frame", "Level", "Xp",
  "Message", "Event", "Reason", "Amount", "From", "Password", "EntryFee", "RoomID", "Completed", "Vip",
];
const reserved = new Set(["connect", "connect_error", "disconnect", "disconnecting", "newListener", "removeListener"]);

function randomText(max) {
  const alphabet = "abcXYZ019 ,.-_\"\\/:{}[]\u00e9\u4e2d\u{1F600}\n\t\u0000";
  const chars = [...alphabet];
  let s = "";
  for (let n = below(max + 1); n > 0; n--) s += pick(chars);
  return s;
}

function randomValue(depth = 0) {
  switch (below(depth > 3 ? 6 : 9)) {
    case 0: return null;
    case 1: return random() < 0.5;
    case 2: return pick([0, -1, 4, 2147483648, -2147483649, 9007199254740993, 0.5, -1e300, 1e21]);
    case 3: return String(pick([0, -1, 3, 52, 99999999999, "1,2,3", "x"]));
    case 4: return randomText(30);
    case 5: return pick(["yes", "no", "true", "false", ""]);
    case 6: return Array.from({ length: below(5) }, () => randomValue(depth + 1));
    default: {
      const o = {};
      for (let n = below(6); n > 0; n--) o[random() < 0.8 ? pick(fields) : randomText(8)] = randomValue(depth + 1);
      return o;
    }
  }
}

function nested(depth) {
  let v = [1];
  for (let i = 1; i < depth; i++) v = [v];
  return v;
}

function randomName() {
  const r = random();
  let name = r < 0.45 ? pick(known) : r < 0.9 ? randomText(40) : "N".repeat(1000 + below(4000));
  if (!name || reserved.has(name)) name = "Unnamed";
  return name;
}

// One event of the flood: { args } sent through socket.io, or { raw } written as the
// engine message it is (after which the client drops the session).
function hostile(i) {
  // A few frames that end the session, spread over the flood: the client reconnects each
  // time and the flood goes on.
  const breaking = {
    [Math.floor(floodTotal * 0.2)]: { raw: '2["BET",{"Seat":' },
    [Math.floor(floodTotal * 0.4)]: { args: [nested(3000)] },
    [Math.floor(floodTotal * 0.6)]: { args: ["x".repeat(1100000)] },
    [Math.floor(floodTotal * 0.8)]: { raw: '2["PassCard",{"Shuffle":"1,2"}' },
  };
  if (breaking[i]) return { name: "Broken", ...breaking[i] };
  const name = randomName();
  // About twenty big ones: each is logged whole on receipt.
  if (below(500) === 0) return { name, args: ["y".repeat(100000 + below(800000))] }; // oversized, under the limit
  switch (below(10)) {
    case 0:
    case 1: return { name, args: [JSON.stringify(randomValue()).slice(0, below(40))] }; // truncated JSON text
    case 2: return { name, args: [nested(200 + below(800))] }; // deep, within the limit
    case 3: return { name, args: [] };
    case 4: return { name, args: Array.from({ length: 2 + below(4) }, () => randomValue()) };
    case 5: return { name, raw: `2[${JSON.stringify(name)},{"Seat":1e400,"Chips":-0}]` };
    default: return { name, args: [randomValue()] };
  }
}

let sent = 0;
let refused = false;
const profile = (email) => ({
  Status: "yes", Email: email, Name: "Scripted", Chips: 50000000, Level: 1, Xp: 0, Vip: "", Id: 7, Avatar: 0,
  Frame: 0, Cash: 0, Guest: "true", Password: "ft1.scriptedsessiontoken", OwnAvatars: [0], OwnFrames: [0],
});

const server = http.createServer();
const io = new Server(server, { transports: ["websocket"], maxHttpBufferSize: 1e8 });

io.on("connection", (socket) => {
  if (refusal === "connections" && !refused) {
    refused = true;
    socket.emit("Refused", { Event: "connect", Reason: "connections",
      Message: "Too many connections from your network. Please try again later." });
    // As the reference server does: the refusal leaves before the socket closes.
    setTimeout(() => socket.disconnect(true), 50);
    return;
  }
  let appInfoAsked = false;
  const answerAppInfo = () => socket.emit("AppInfo", { Version: version, UpdateURL: "https://felt.invalid" });
  const flooding = () => sent < floodTotal;

  socket.on("AppInfo", () => (flooding() ? (appInfoAsked = true) : answerAppInfo()));
  const once = (kind) => refusal === kind && !refused && (refused = true);
  const request = (text) => {
    try {
      return typeof text === "string" ? JSON.parse(text) : text ?? {};
    } catch {
      return {};
    }
  };

  socket.on("UserRegister", (text) => {
    if (flooding()) return;
    const rec = request(text);
    if (once("accounts-per-address")) {
      socket.emit("Refused", { Event: "UserRegister", Reason: "accounts-per-address",
        Message: "Too many new accounts from your network today. Please try again tomorrow." });
      return socket.emit("VerifyUser", { Status: "no" });
    }
    socket.emit("VerifyUser", profile(rec.Email ?? "guest@example.com"));
  });
  socket.on("VerifyUser", (text) => {
    if (flooding()) return;
    const rec = request(text);
    if (once("sign-in-throttled")) {
      socket.emit("Refused", { Event: "VerifyUser", Reason: "sign-in-throttled",
        Message: "Too many sign-in attempts. Please wait a few minutes and try again." });
      return socket.emit("VerifyUser", { Status: "no" });
    }
    socket.emit("VerifyUser", profile(rec.Email ?? "player@example.com"));
  });
  socket.on("UpdatePlayerData", () => {
    if (!flooding()) socket.emit("UpdatePlayerData", { ...profile("player@example.com"), ID: 7 });
  });
  socket.on("GetDocuments", (text) => {
    const fee = Number(request(text).FValue ?? 0);
    socket.emit("GetDocuments2", { Status: "yes", EntryFee: fee, Id: 3, RoomID: 3, RoomLength: "2" });
  });
  socket.on("CheckSeatRoom", () => {
    if (once("seat-elsewhere")) {
      socket.emit("Refused", { Event: "CheckSeatRoom", Reason: "seat-elsewhere",
        Message: "You already have a seat at another table. Leave it before you sit here." });
      socket.emit("CheckSeatRoom", { Status: "no" });
      return socket.emit("RoomFull");
    }
    socket.emit("CheckSeatRoom", { Status: "yes" });
  });
  // Not seated: the answer for seat 0 takes the client back to the menu.
  socket.on("PlayerLeave", () => socket.emit("PlayerLeave", { Seat: 0 }));
  socket.on("PurchaseChips", () => {
    if (once("chip-ceiling")) {
      socket.emit("Refused", { Event: "PurchaseChips", Reason: "chip-ceiling",
        Message: "That would take your balance past the most chips an account can hold." });
    }
  });

  // The flood goes on where the last session stopped; a breaking frame ends this batch.
  while (flooding()) {
    const event = hostile(sent++);
    if (event.raw !== undefined) socket.conn.write(event.raw);
    else socket.emit(event.name, ...event.args);
    if (event.name === "Broken") return;
  }
  if (floodTotal > 0 && sent === floodTotal) {
    sent++;
    socket.emit("FloodEnd");
    console.log("flood done");
    if (appInfoAsked) answerAppInfo();
  }
});

server.listen(Number(option("--port") ?? 0), "127.0.0.1", () => console.log(`listening ${server.address().port}`));
process.on("SIGTERM", () => process.exit(0));

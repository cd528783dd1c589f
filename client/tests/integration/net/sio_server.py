# A python-socketio server (Debian's python3-socketio 5.7 on python3-aiohttp) for the
# client's integration tests: a Socket.IO implementation other than the one our own server
# uses. It takes the options and answers the control events of sio_server.mjs that both
# share, and prints the same lines: "listening <port>" once ready, "connection /",
# "disconnect".
#
# /usr/bin/python3 sio_server.py [--port N] [--ping-interval MS] [--ping-timeout MS]
#                                [--announce-pongs] [--kick-after MS]
#
# Control events: "Echo", "EmitBack" {name, args}, "Kick" (see sio_server.mjs).

import argparse
import asyncio
import json
import signal

import engineio.asyncio_socket
import engineio.packet
import socketio
from aiohttp import web

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, default=0)
parser.add_argument("--ping-interval", type=int, default=25000)
parser.add_argument("--ping-timeout", type=int, default=20000)
parser.add_argument("--announce-pongs", action="store_true")
parser.add_argument("--kick-after", type=int)
options = parser.parse_args()

sio = socketio.AsyncServer(
    async_mode="aiohttp",
    transports=["websocket"],
    ping_interval=options.ping_interval / 1000,
    ping_timeout=options.ping_timeout / 1000,
)

if options.announce_pongs:
    # The engine has no hook for pongs: count them where each socket receives its packets,
    # keyed by the engine's session id.
    pongs = {}
    receive = engineio.asyncio_socket.AsyncSocket.receive

    async def counting_receive(self, pkt):
        await receive(self, pkt)
        if pkt.packet_type != engineio.packet.PONG:
            return
        pongs[self.sid] = pongs.get(self.sid, 0) + 1
        sid = sio.manager.sid_from_eio_sid(self.sid, "/")
        if sid is not None:
            await sio.emit("Pong", pongs[self.sid], to=sid)

    engineio.asyncio_socket.AsyncSocket.receive = counting_receive


async def kick_later(sid, ms):
    await asyncio.sleep(ms / 1000)
    await sio.disconnect(sid)


@sio.event
async def connect(sid, environ):
    print("connection /")
    if options.kick_after is not None:
        sio.start_background_task(kick_later, sid, options.kick_after)


@sio.event
async def disconnect(sid):
    print("disconnect")


@sio.on("Echo")
async def echo(sid, *args):
    await sio.emit("Echo", args, to=sid)


@sio.on("EmitBack")
async def emit_back(sid, text):
    request = json.loads(text)
    # A tuple is spread as the event's arguments, even when it holds one value or none.
    await sio.emit(request["name"], tuple(request["args"]), to=sid)


@sio.on("Kick")
async def kick(sid, *args):
    # Only the Socket.IO DISCONNECT packet: python-socketio leaves the WebSocket open.
    await sio.disconnect(sid)


async def main():
    app = web.Application()
    sio.attach(app)
    runner = web.AppRunner(app, handle_signals=False)
    await runner.setup()
    site = web.TCPSite(runner, "127.0.0.1", options.port, reuse_address=True)
    await site.start()
    port = site._server.sockets[0].getsockname()[1]
    print(f"listening {port}", flush=True)
    stop = asyncio.Event()
    loop = asyncio.get_running_loop()
    for sig in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(sig, stop.set)
    await stop.wait()
    await runner.cleanup()


asyncio.run(main())

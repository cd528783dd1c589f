#!/usr/bin/env python3
"""The client as a user runs it, measured from outside through /proc.

For each Qt Quick backend (--renderer software, and --renderer opengl, which on a virtual
display is Mesa's llvmpipe; "auto" leaves the choice to the client) it starts the reference
server (four bots at each stake's table) and the client on a private Xvfb, checks the backend
in the client's "Renderer:" log line, and measures (--parts start,menu,table):

  start-up   from just before the process is spawned to the client's "First frame" log line
             (the wall clock of the first frameSwapped), median of --starts runs;
  menu       user + system time over --idle-seconds once the menu has settled, as a share
             of one core, for each of --modes: "idle", the client as it is, in front (its
             window has the focus), then with the focus taken away (in the background: the
             application is no longer active); "still", in front with the settings' "Less
             Motion" stored on (the menu's endless decorations at rest, so that nothing
             animates); "every", with --step-every-frame (the frame loop stepped at the display
             rate whether or not anything runs); and the resident set size (VmRSS) at the end;
  hands      (not by default) VmRSS after 20 hands at a table and after --hands more, the
             server's pace sped up tenfold;
  table      a guest claims the daily reward (the coins fly to the balance), takes "Quick
             Seat" at the smallest stake and is dealt in with four bots; then over
             --table-seconds of hands dealt, played (the turn timer running) and shown down,
             with the "Press back again to exit" toast brought up every 6 s: the CPU share and
             VmRSS as above, and the interval between consecutive frames shown (the client's
             --frame-times file) during the coin flight, the deals and the chips flying to a
             winner, found from the client's log, at the window size --size.

Each measure runs --runs times and prints the median with the range. The presses are
synthetic clicks through the X server's XTEST extension at the stage's positions, scaled to
the window; without a window manager the window sits at the display's top left, and the
script resizes it to --size. Besides the build it needs Debian's xvfb and libxtst6 (apt-get
install xvfb libxtst6). No keyring is reachable from the client, so the sign-in is not
remembered between runs. --at login measures the login screen instead of the menu. --shots
DIR keeps a picture of each measured screen. The environment reaches the client, so
LP_NUM_THREADS=N sets llvmpipe's rendering threads. CPU time is the process's own, so other
work on the machine slows it less than it would a wall-clock figure; the load average is
printed beside each row.

Usage: bench/app/app_figures.py [--felt build/bin/felt] [--parts start,menu,table] [--runs 3]
           [--starts 5] [--idle-seconds 30] [--table-seconds 30] [--modes idle,still,every]
           [--at menu|login] [--backends software,opengl] [--size 1280x720] [--shots DIR]
"""

import argparse
import ctypes
import datetime
import os
import re
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CLK_TCK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15; fields[0] here is field 3 (state).
    return (int(fields[11]) + int(fields[12])) / CLK_TCK


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


class Display:
    """Synthetic clicks and screen pictures on an X display, through libX11 and libXtst."""

    class _Image(ctypes.Structure):
        _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                    ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                    ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                    ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                    ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]

    def __init__(self, name, scale=1.0):
        # Presses are given in stage pixels; the window shows the stage at this scale.
        self.scale = scale
        self.name = name
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(self._Image)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.POINTER(self._Image)]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.handle = self.x11.XOpenDisplay(name.encode())
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        if not self.handle:
            raise RuntimeError(f"cannot open display {name}")

    def click(self, x, y):
        x, y = round(x * self.scale), round(y * self.scale)
        self.xtst.XTestFakeMotionEvent(self.handle, -1, x, y, 0)
        self.x11.XFlush(self.handle)
        time.sleep(0.1)
        for pressed in (True, False):
            self.xtst.XTestFakeButtonEvent(self.handle, 1, pressed, 0)
            self.x11.XFlush(self.handle)
            time.sleep(0.1)

    def press_escape(self):
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        code = self.x11.XKeysymToKeycode(self.handle, 0xFF1B)
        for pressed in (True, False):
            self.xtst.XTestFakeKeyEvent(self.handle, code, pressed, 0)
            self.x11.XFlush(self.handle)
            time.sleep(0.05)

    def resize(self, window, width, height):
        self.x11.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
        self.x11.XResizeWindow(self.handle, window, width, height)
        self.x11.XFlush(self.handle)

    def client_window(self, width=1280, height=720):
        """The top-most child of the root window with the stage's size: the client's window."""
        ulong, uint = ctypes.c_ulong, ctypes.c_uint
        root, parent, children, count = ulong(), ulong(), ctypes.POINTER(ulong)(), uint()
        self.x11.XQueryTree.argtypes = [ctypes.c_void_p, ulong, ctypes.POINTER(ulong), ctypes.POINTER(ulong),
                                        ctypes.POINTER(ctypes.POINTER(ulong)), ctypes.POINTER(uint)]
        self.x11.XGetGeometry.argtypes = [ctypes.c_void_p, ulong, ctypes.POINTER(ulong)] + \
            [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(uint)] * 4
        self.x11.XQueryTree(self.handle, self.x11.XDefaultRootWindow(self.handle), ctypes.byref(root),
                            ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count))
        found = 0
        for i in range(count.value):
            x, y = ctypes.c_int(), ctypes.c_int()
            w, h, border, depth = uint(), uint(), uint(), uint()
            self.x11.XGetGeometry(self.handle, children[i], ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                                  ctypes.byref(w), ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth))
            if (w.value, h.value) == (width, height):
                found = children[i]
        return found

    def focus(self, window):
        """Gives the keyboard focus to @window (0: to no window), as a window manager would."""
        self.x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
        self.x11.XSetInputFocus(self.handle, window, 2 if window else 0, 0)  # RevertToParent / RevertToNone
        self.x11.XFlush(self.handle)

    def grab(self, width=None, height=None):
        """The top left width x height of the screen (the window's size) as RGB rows."""
        width = width or round(1280 * self.scale)
        height = height or round(720 * self.scale)
        image = self.x11.XGetImage(self.handle, self.x11.XDefaultRootWindow(self.handle), 0, 0, width, height,
                                   0xFFFFFFFF, 2)  # ZPixmap, 32 bits a pixel (BGRX) on a 24-bit Xvfb
        raw = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * height)
        stride = image.contents.bytes_per_line
        rows = []
        for y in range(height):
            line = raw[y * stride:y * stride + width * 4]
            rgb = bytearray(width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            rows.append(bytes(rgb))
        self.x11.XDestroyImage(image)
        return rows

    @staticmethod
    def changed_share(a, b):
        """The share of pixels that differ between two grabs, sampled on every 8th column."""
        differ = total = 0
        for row_a, row_b in zip(a, b):
            for x in range(0, len(row_a), 24):
                total += 1
                differ += row_a[x:x + 3] != row_b[x:x + 3]
        return differ / total

    @staticmethod
    def save_png(rows, path):
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        header = struct.pack(">IIBBBBB", len(rows[0]) // 3, len(rows), 8, 2, 0, 0, 0)
        body = zlib.compress(b"".join(b"\0" + row for row in rows))
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", body) + chunk(b"IEND", b""))


# Where the presses land, in stage pixels (the window is the 1280x720 stage at scale 1): the
# middle of "Play as Guest" on the login card, and the daily reward panel's close button.
GUEST_BUTTON = (950, 168)
DAILY_REWARD_CLOSE = (1179, 127)
# The daily reward panel's CLAIM (the coins fly to the balance) and the menu's "Quick Seat".
DAILY_REWARD_CLAIM = (640, 565)
QUICK_SEAT = (263, 383)


def reach_menu(client, screen):
    """From the login screen to the menu as a player does it; raises when a step does not happen."""
    time.sleep(1)
    screen.click(*GUEST_BUTTON)
    client.wait_for(r"Verify success yes", 20)
    client.wait_for(r"\[RECV\] - Event: GetDailyRewardStatusData", 20)
    # The panel opens with the status; let it finish appearing, then close it.
    time.sleep(2)
    before = screen.grab()
    screen.click(*DAILY_REWARD_CLOSE)
    time.sleep(2)
    # The panel covers most of the menu: closing it changes most of the screen, while the
    # menu's own animations (the banner) move a small part of it.
    share = Display.changed_share(before, screen.grab())
    if share < 0.3:
        raise RuntimeError(f"the daily reward panel did not close ({share:.0%} of the screen changed)")


class Process:
    def __init__(self, args, env, log_path, pass_fds=()):
        self.log_path = log_path
        self.log = open(log_path, "w")
        self.proc = subprocess.Popen(args, env=env, stdout=self.log, stderr=subprocess.STDOUT,
                                     start_new_session=True, pass_fds=pass_fds)

    def count(self, pattern):
        regex = re.compile(pattern)
        with open(self.log_path) as f:
            return sum(1 for line in f if regex.search(line))

    def wait_for(self, pattern, timeout, skip=0):
        """The match of the first line after @skip matching lines that matches @pattern."""
        regex = re.compile(pattern)
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            with open(self.log_path) as f:
                seen = 0
                for line in f:
                    m = regex.search(line)
                    if m:
                        if seen == skip:
                            return m
                        seen += 1
            if self.proc.poll() is not None:
                break
            time.sleep(0.05)
        raise RuntimeError(f"no '{pattern}' in {self.log_path} after {timeout} s")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                # The client closes its connection and writes its frame times on the way out,
                # which a loaded machine can make slow.
                self.proc.wait(30)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()


def start_server(work, bots=0):
    os.makedirs(work, exist_ok=True)
    server = Process(["node", os.path.join(ROOT, "server/src/main.js"), "--port", "0", "--memory", "--bots", str(bots)],
                     dict(os.environ), os.path.join(work, "server.log"))
    port = server.wait_for(r"listening on 127\.0\.0\.1:(\d+)", 30).group(1)
    return server, f"ws://127.0.0.1:{port}"


def start_display(work, size="1280x720"):
    # Xvfb picks a free display number itself and writes it to the pipe, so that two runs
    # started together never share one.
    reader, writer = os.pipe()
    xvfb = Process(["Xvfb", "-displayfd", str(writer), "-screen", "0", f"{size}x24", "-nolisten", "tcp"],
                   dict(os.environ), os.path.join(work, "xvfb.log"), pass_fds=(writer,))
    os.close(writer)
    with os.fdopen(reader) as f:
        number = f.readline().strip()
    if not number or xvfb.proc.poll() is not None:
        raise RuntimeError("Xvfb did not start")
    return xvfb, f":{number}"


def client_env(work, display, backend=None):
    env = dict(os.environ)
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    env.pop("WAYLAND_DISPLAY", None)
    env.update({"DISPLAY": display, "QT_QPA_PLATFORM": "xcb", "HOME": work,
                "XDG_CONFIG_HOME": os.path.join(work, "config"), "XDG_STATE_HOME": os.path.join(work, "state"),
                "XDG_RUNTIME_DIR": work})
    # The backend is chosen on the command line (--renderer), or by the client itself.
    env.pop("QT_QUICK_BACKEND", None)
    return env


def renderer_args(backend):
    return () if backend == "auto" else ("--renderer", backend)


def check_renderer(client, backend):
    """The log's "Renderer:" line; raises when it is not the backend asked for."""
    line = client.wait_for(r"Renderer: (\w+), (.*)", 10)
    chosen = line.group(1).lower()
    if backend != "auto" and chosen != backend:
        raise RuntimeError(f"asked for {backend}, the client chose {chosen}")
    return chosen, line.group(2)


def store_preference(env, key, value):
    """Sets @key in the client's preferences (QSettings' ini file), or removes it for None."""
    path = os.path.join(env["XDG_CONFIG_HOME"], "Felt", "felt.conf")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    lines = open(path).read().splitlines() if os.path.exists(path) else []
    lines = [line for line in lines if not line.startswith(key + "=")]
    if value is not None:
        if "[General]" not in lines:
            lines.insert(0, "[General]")
        lines.insert(lines.index("[General]") + 1, f"{key}={value}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def run_client(felt, address, env, work, name, extra=()):
    log = os.path.join(work, name + ".log")
    started = time.time()
    client = Process([felt, "--server", address, *extra], env, log)
    at = int(client.wait_for(r"First frame at (\d+) ms", 120).group(1))
    return client, at - started * 1000


def log_time(line):
    """The wall-clock time (s since the epoch) of a client log line ("2026-12-24T09:08:38.123 ...")."""
    return datetime.datetime.strptime(line[:23], "%Y-%m-%dT%H:%M:%S.%f").timestamp()


def animation_windows(log_path):
    """The spans of the log in which something moves without pause, by kind: the coin flight
    (the 30 coins of a daily claim leave over 0.9 s and fly 0.5 s), the deal (the first card
    dealt to the last) and the showdown's chips flying to a winner (0.8 s, from half a second
    after "StartWinShare")."""
    windows = {"coin flight": [], "deal": [], "showdown": []}
    deal_start = None
    with open(log_path) as f:
        for line in f:
            if "[RECV] - Event: GetDailyReward," in line:
                t = log_time(line)
                windows["coin flight"].append((t, t + 1.4))
            elif "CardPassing: " in line and deal_start is None:
                deal_start = log_time(line)
            elif "Card Passed!" in line and deal_start is not None:
                windows["deal"].append((deal_start, log_time(line)))
                deal_start = None
            elif "[RECV] - Event: StartWinShare" in line:
                t = log_time(line)
                windows["showdown"].append((t + 0.5, t + 1.3))
    return windows


def frame_intervals(frame_path, windows):
    """The intervals (ms) between consecutive frames shown whose later frame falls inside one of
    @windows (from 50 ms after its start: the first frame of a motion ends the rest before it)."""
    if not os.path.exists(frame_path):
        print(f"app_figures: no frame times in {frame_path} (the client did not end by itself)", file=sys.stderr)
        return []
    with open(frame_path) as f:
        times = [int(line) / 1e6 for line in f if line.strip()]
    out = []
    for before, after in zip(times, times[1:]):
        if any(start + 0.05 <= after <= end for start, end in windows):
            out.append((after - before) * 1000)
    return out


def percentile(values, share):
    if not values:
        return float("nan")
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def table_run(args, screen, work, backend, name):
    """One client from the login screen to a full table mid-hand: a daily claim on the way (the
    coin flight), then "Quick Seat" at the smallest stake, where four bots play; measured for
    --table-seconds while hands are dealt and shown down, with the "Press back again to exit"
    toast brought up every 6 s. Returns the CPU share, the RSS and the frame intervals by kind.
    Each run has a server of its own, as the daily reward is given once a day."""
    server, address = start_server(os.path.join(work, name + "-server"), bots=4)
    try:
        return table_session(args, address, screen, work, backend, name)
    finally:
        server.stop()


def sit_down(args, address, screen, work, backend, name, extra=()):
    """A new guest from the login screen to a seat at the smallest stake, claiming the daily
    reward on the way; returns the client once it is dealt in, and the backend it chose."""
    env = client_env(work, screen.name)
    store_preference(env, "LessMotion", None)
    client, _ = run_client(args.felt, address, env, work, name, (*renderer_args(backend), *extra))
    chosen, _ = check_renderer(client, backend)
    client.wait_for(r"No Looged in user", 120)
    window = screen.client_window()
    if screen.scale != 1:
        screen.resize(window, round(1280 * screen.scale), round(720 * screen.scale))
        time.sleep(1)
        window = screen.client_window(round(1280 * screen.scale), round(720 * screen.scale))
    screen.focus(window)
    time.sleep(1)
    screen.click(*GUEST_BUTTON)
    client.wait_for(r"Verify success yes", 20)
    client.wait_for(r"\[RECV\] - Event: GetDailyRewardStatusData", 20)
    time.sleep(2)
    screen.click(*DAILY_REWARD_CLAIM)
    client.wait_for(r"\[RECV\] - Event: GetDailyReward,", 10)
    # The coins land, then the panel closes.
    client.wait_for(r"Animation finished", 10)
    time.sleep(2)
    screen.click(*QUICK_SEAT)
    client.wait_for(r"\[RECV\] - Event: YOU", 20)
    # Seated; the next hand deals the player in.
    client.wait_for(r"\[RECV\] - Event: PassCard", 120)
    return client, chosen


def table_session(args, address, screen, work, backend, name):
    frames = os.path.join(work, name + ".frames")
    client, chosen = sit_down(args, address, screen, work, backend, name, ("--frame-times", frames))
    time.sleep(2)
    pid = client.proc.pid
    cpu0, t0 = cpu_seconds(pid), time.monotonic()
    end = t0 + args.table_seconds
    toasts = client.count(r"Press back again")
    while time.monotonic() < end:
        screen.press_escape()
        time.sleep(min(6, max(0, end - time.monotonic())))
    cpu1, t1 = cpu_seconds(pid), time.monotonic()
    rss = rss_mb(pid)
    hands = client.count(r"\[RECV\] - Event: PassCard")
    if args.shots:
        Display.save_png(screen.grab(), os.path.join(args.shots, f"{name}.png"))
    client.stop()
    windows = animation_windows(client.log_path)
    intervals = {kind: frame_intervals(frames, spans) for kind, spans in windows.items()}
    return {"cpu": 100 * (cpu1 - cpu0) / (t1 - t0), "rss": rss, "intervals": intervals, "hands": hands,
            "toasts": client.count(r"Press back again") - toasts, "renderer": chosen}


def hands_run(args, screen, work, backend):
    """Resident memory over --hands hands at a table in the real window, the server's pace sped
    up tenfold and the player's turn given up after 1.5 s: VmRSS once 20 hands have warmed the
    client up, then after --hands more."""
    server = Process(["node", os.path.join(ROOT, "server/src/main.js"), "--port", "0", "--memory", "--bots", "4",
                      "--pace-scale", "0.1", "--turn-ms", "1500", "--time-bank", "0"],
                     dict(os.environ), os.path.join(work, "hands-server.log"))
    try:
        address = "ws://127.0.0.1:" + server.wait_for(r"listening on 127\.0\.0\.1:(\d+)", 30).group(1)
        client, _ = sit_down(args, address, screen, work, backend, f"{backend}-hands")
        pattern = r"\[RECV\] - Event: PassCard"
        client.wait_for(pattern, 600, skip=20)
        warm, t0 = rss_mb(client.proc.pid), time.monotonic()
        # On the way, every 20 hands: a run cut short still shows the trend.
        for done in range(20, args.hands + 1, 20):
            client.wait_for(pattern, 600, skip=20 + done)
            print(f"{'':9} after {20 + done} hands: RSS MB {rss_mb(client.proc.pid):.1f}", flush=True)
        after, t1 = rss_mb(client.proc.pid), time.monotonic()
        hands = client.count(pattern)
        client.stop()
        return warm, after, hands, t1 - t0
    finally:
        server.stop()


def menu_run(args, address, screen, work, backend, mode, name):
    """The menu as it idles (see the module's text); returns the CPU share in front, the RSS and,
    for the default mode, the CPU share in the background."""
    env = client_env(work, screen.name)
    store_preference(env, "LessMotion", 1 if mode == "still" else None)
    extra = (*renderer_args(backend), *(("--step-every-frame",) if mode == "every" else ()))
    client, _ = run_client(args.felt, address, env, work, name, extra)
    check_renderer(client, backend)
    # The splash waits 10 s, then the login screen appears.
    client.wait_for(r"No Looged in user", 120)
    # No window manager runs on the private display: the script gives the client's
    # window the focus, as one would, so that the application is active.
    window = screen.client_window()
    screen.focus(window)
    if args.at == "menu":
        reach_menu(client, screen)
    if client.count(r"The client is in front") == 0:
        raise RuntimeError("the client did not come in front")
    if (client.count(r"The menu animates") == 0) != (mode == "still"):
        raise RuntimeError(f"the menu's decorations do not follow the stored choice ({mode})")
    time.sleep(3)
    pid = client.proc.pid

    def measure():
        cpu0, t0 = cpu_seconds(pid), time.monotonic()
        time.sleep(args.idle_seconds)
        cpu1, t1 = cpu_seconds(pid), time.monotonic()
        return 100 * (cpu1 - cpu0) / (t1 - t0), rss_mb(pid)

    figures = {"front": measure()}
    if args.shots:
        Display.save_png(screen.grab(), os.path.join(args.shots, f"{name}-{args.at}.png"))
    if mode == "idle":
        # In the background: another window (here none) has the focus.
        away = client.count(r"The client is in the background")
        screen.focus(0)
        client.wait_for(r"The client is in the background", 30, skip=away)
        time.sleep(2)
        figures["background"] = measure()
    client.stop()
    return figures


def spread(values, digits=1):
    values = [v for v in values if v == v]
    if not values:
        return "-"
    return f"{statistics.median(values):.{digits}f} ({min(values):.{digits}f}-{max(values):.{digits}f})"


def load_average():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--felt", default=os.path.join(ROOT, "build/bin/felt"))
    parser.add_argument("--starts", type=int, default=5)
    parser.add_argument("--runs", type=int, default=3, help="repeats of each measure; medians are printed")
    parser.add_argument("--idle-seconds", type=float, default=30)
    parser.add_argument("--table-seconds", type=float, default=30)
    parser.add_argument("--at", choices=("menu", "login"), default="menu", help="the screen measured idle")
    parser.add_argument("--backends", default="software,opengl",
                        help="the backends to run, in order (auto: the client's own choice)")
    parser.add_argument("--modes", default="idle,still,every", help="the idle measures: idle, still, every")
    parser.add_argument("--parts", default="start,menu,table", help="what to measure: start, menu, table, hands")
    parser.add_argument("--hands", type=int, default=200, help="hands played for the memory growth")
    parser.add_argument("--size", default="1280x720", help="the window's size for the table (a multiple of 16:9)")
    parser.add_argument("--shots", help="a directory for a picture of each measured screen")
    args = parser.parse_args()
    if not shutil.which("node"):
        sys.exit("app_figures: node is missing")
    if not shutil.which("Xvfb"):
        sys.exit("app_figures: Xvfb is missing (apt-get install xvfb)")
    parts = args.parts.split(",")
    width = int(args.size.split("x")[0])

    work = tempfile.mkdtemp(prefix="felt-app-figures-")
    stops = []
    failed = True
    try:
        server, address = start_server(work)
        stops.append(server)
        xvfb, display = start_display(work, args.size if "table" in parts else "1280x720")
        stops.append(xvfb)
        screen = Display(display, width / 1280 if "table" in parts else 1.0)
        if args.shots:
            os.makedirs(args.shots, exist_ok=True)
        print(f"load average at the start: {load_average()}", flush=True)

        for backend in args.backends.split(","):
            if "start" in parts:
                env = client_env(work, display)
                starts = []
                for i in range(args.starts):
                    client, ms = run_client(args.felt, address, env, work, f"{backend}-start{i}", renderer_args(backend))
                    starts.append(ms)
                    client.stop()
                print(f"{backend:9} start-up ms: {spread(starts, 0)}", flush=True)
            if "menu" in parts and screen.scale == 1:
                for mode in args.modes.split(","):
                    runs = [menu_run(args, address, screen, work, backend, mode, f"{backend}-{mode}{i}")
                            for i in range(args.runs)]
                    line = (f"{backend:9} menu {mode:5}: CPU % {spread([r['front'][0] for r in runs], 2)}"
                            f"  RSS MB {spread([r['front'][1] for r in runs], 0)}")
                    if mode == "idle":
                        line += f"  background CPU % {spread([r['background'][0] for r in runs], 2)}"
                    print(line + f"  (load {load_average()})", flush=True)
            if "table" in parts:
                runs = [table_run(args, screen, work, backend, f"{backend}-table{i}") for i in range(args.runs)]
                print(f"{backend:9} table {args.size}: CPU % {spread([r['cpu'] for r in runs], 2)}"
                      f"  RSS MB {spread([r['rss'] for r in runs], 0)}"
                      f"  hands {[r['hands'] for r in runs]}  toasts {[r['toasts'] for r in runs]}"
                      f"  (load {load_average()})", flush=True)
                for kind in ("deal", "coin flight", "showdown"):
                    p99 = [percentile(r["intervals"][kind], 0.99) for r in runs]
                    counts = [len(r["intervals"][kind]) for r in runs]
                    worst = [max(r["intervals"][kind], default=float("nan")) for r in runs]
                    print(f"{'':9}   frame interval p99 ms, {kind:11}: {spread(p99, 1)}  max {spread(worst, 1)}"
                          f"  frames {counts}", flush=True)
            if "hands" in parts:
                warm, after, hands, seconds = hands_run(args, screen, work, backend)
                print(f"{backend:9} {args.hands} hands ({hands} dealt in all, {seconds:.0f} s): RSS MB {warm:.1f} after 20,"
                      f" {after:.1f} after {args.hands} more: growth {after - warm:+.1f} MB  (load {load_average()})",
                      flush=True)
        failed = False
    finally:
        for p in reversed(stops):
            p.stop()
        if failed:
            print(f"app_figures: the logs are kept in {work}", file=sys.stderr)
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

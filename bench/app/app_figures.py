#!/usr/bin/env python3
"""The client as a user runs it, measured from outside through /proc.

For each Qt Quick backend (the software renderer and OpenGL, which on a virtual display is
Mesa's llvmpipe) it starts the reference server and the Release client on an X display
(a private Xvfb unless --display is given), and measures:

  start-up   from just before the process is spawned to the client's "First frame" log line
             (the wall clock of the first frameSwapped), median of --starts runs;
  idle CPU   user + system time over --idle-seconds once the screen has settled (the splash
             has passed and the login screen is up; nothing animates), as a share of one core,
             with the client as it is and with --step-every-frame (the frame loop stepped at
             the display rate whether or not anything runs);
  memory     resident set size (VmRSS) at the end of the idle window.

Usage: bench/app/app_figures.py [--felt build/bin/felt] [--starts 5] [--idle-seconds 30]
"""

import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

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


class Process:
    def __init__(self, args, env, log_path):
        self.log_path = log_path
        self.log = open(log_path, "w")
        self.proc = subprocess.Popen(args, env=env, stdout=self.log, stderr=subprocess.STDOUT,
                                     start_new_session=True)

    def wait_for(self, pattern, timeout):
        regex = re.compile(pattern)
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            with open(self.log_path) as f:
                for line in f:
                    m = regex.search(line)
                    if m:
                        return m
            if self.proc.poll() is not None:
                break
            time.sleep(0.05)
        raise RuntimeError(f"no '{pattern}' in {self.log_path} after {timeout} s")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()


def start_server(work):
    server = Process(["node", os.path.join(ROOT, "server/src/main.js"), "--port", "0", "--memory", "--bots", "0"],
                     dict(os.environ), os.path.join(work, "server.log"))
    port = server.wait_for(r"listening on 127\.0\.0\.1:(\d+)", 30).group(1)
    return server, f"ws://127.0.0.1:{port}"


def start_display(work):
    for number in range(90, 140):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
            break
    xvfb = Process(["Xvfb", f":{number}", "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                   dict(os.environ), os.path.join(work, "xvfb.log"))
    end = time.monotonic() + 10
    while not os.path.exists(f"/tmp/.X11-unix/X{number}"):
        if time.monotonic() > end or xvfb.proc.poll() is not None:
            raise RuntimeError("Xvfb did not start")
        time.sleep(0.05)
    return xvfb, f":{number}"


def client_env(work, display, backend):
    env = dict(os.environ)
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    env.pop("WAYLAND_DISPLAY", None)
    env.update({"DISPLAY": display, "QT_QPA_PLATFORM": "xcb", "HOME": work,
                "XDG_CONFIG_HOME": os.path.join(work, "config"), "XDG_STATE_HOME": os.path.join(work, "state"),
                "XDG_RUNTIME_DIR": work})
    if backend == "software":
        env["QT_QUICK_BACKEND"] = "software"
    else:
        env.pop("QT_QUICK_BACKEND", None)
    return env


def run_client(felt, address, env, work, name, extra=()):
    log = os.path.join(work, name + ".log")
    started = time.time()
    client = Process([felt, "--server", address, *extra], env, log)
    at = int(client.wait_for(r"First frame at (\d+) ms", 30).group(1))
    return client, at - started * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--felt", default=os.path.join(ROOT, "build/bin/felt"))
    parser.add_argument("--starts", type=int, default=5)
    parser.add_argument("--idle-seconds", type=float, default=30)
    parser.add_argument("--display", help="an X display to use instead of a private Xvfb")
    args = parser.parse_args()
    if not shutil.which("node"):
        sys.exit("app_figures: node is missing")

    work = tempfile.mkdtemp(prefix="felt-app-figures-")
    stops = []
    try:
        server, address = start_server(work)
        stops.append(server)
        display = args.display
        if not display:
            if not shutil.which("Xvfb"):
                sys.exit("app_figures: Xvfb is missing (apt-get install xvfb), or pass --display")
            xvfb, display = start_display(work)
            stops.append(xvfb)

        print(f"{'backend':10} {'start-up ms (median, range)':30} {'idle CPU %':>10} {'every frame %':>14}"
              f" {'RSS MB':>7} {'RSS MB every frame':>19}")
        for backend in ("software", "opengl"):
            env = client_env(work, display, backend)
            starts = []
            for i in range(args.starts):
                client, ms = run_client(args.felt, address, env, work, f"{backend}-start{i}")
                starts.append(ms)
                client.stop()
            figures = {}
            for mode, extra in (("idle", ()), ("every", ("--step-every-frame",))):
                client, _ = run_client(args.felt, address, env, work, f"{backend}-{mode}", extra)
                # The splash waits 10 s, then the login screen appears and settles.
                client.wait_for(r"No Looged in user", 30)
                time.sleep(3)
                pid = client.proc.pid
                cpu0, t0 = cpu_seconds(pid), time.monotonic()
                time.sleep(args.idle_seconds)
                cpu1, t1 = cpu_seconds(pid), time.monotonic()
                figures[mode] = (100 * (cpu1 - cpu0) / (t1 - t0), rss_mb(pid))
                client.stop()
            spread = f"{statistics.median(starts):.0f} ({min(starts):.0f}-{max(starts):.0f})"
            print(f"{backend:10} {spread:30} {figures['idle'][0]:10.2f} {figures['every'][0]:14.2f}"
                  f" {figures['idle'][1]:7.0f} {figures['every'][1]:19.0f}", flush=True)
    finally:
        for p in reversed(stops):
            p.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""A whole session of the felt binary in a real window, against the reference server.

session.py --felt FELT --server-main MAIN.JS [--lsan-suppressions FILE] [--log FILE] [--shots DIR]

Run it through with_atspi, which provides the display and the buses. It plays as a player
would, finding every control by its accessible name over AT-SPI: a guest sign-in, the daily
claim with its coin flight, a hand at a table (seated from the menu's stakes, a raise
through the raise panel), a lost connection (the server stops) and its return (the server starts again on the same port
with the same accounts), and the sign-out. It fails on any QML warning or error in the
client's log, naming the line, and on a client that does not end cleanly.
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

import pyatspi

# The whole session must end within this; each step has its own, shorter, limit as well.
SESSION_SECONDS = 170
# The client waits 10 s on its splash screen before it connects (longer under the sanitizers).
CONNECT_SECONDS = 60

# A log line: "<time> <level> [<category>] <message>".
LOG_LINE = re.compile(r"^\S+ (debug|info|warning|error|fatal) \[([^\]]*)\] (.*)$")
# A place in a QML file, as the engine writes one: "qrc:/qt/qml/Felt/x.qml:12:5: ...".
QML_PLACE = re.compile(r"\.qml(:\d+)+")


def qml_problem(line):
    """True when the log line is a QML warning or error."""
    match = LOG_LINE.match(line)
    if match is None:
        # A line the log did not write (printed by a library past the log) still counts
        # when it points into a QML file.
        return QML_PLACE.search(line) is not None
    level, category, message = match.groups()
    if level in ("debug", "info"):
        return False
    return (category.startswith("qt.qml") or category in ("qml", "js")
            or QML_PLACE.search(message) is not None)


class Failure(Exception):
    pass


class Output:
    """The lines a child process writes to stdout and stderr, read as they come."""

    def __init__(self, process, name):
        self.process = process
        self.name = name
        self.lines = []
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        for raw in self.process.stdout:
            with self.lock:
                self.lines.append(raw.decode("utf-8", "replace").rstrip("\n"))

    def snapshot(self):
        with self.lock:
            return list(self.lines)

    def count(self, text):
        return sum(text in line for line in self.snapshot())


def start(arguments, env, name):
    process = subprocess.Popen(arguments, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return process, Output(process, name)


class Session:
    def __init__(self, options):
        self.options = options
        self.deadline = time.monotonic() + SESSION_SECONDS
        self.home = tempfile.mkdtemp(prefix="felt-session-")
        self.database = os.path.join(self.home, "server.db")
        self.server = None
        self.server_out = None
        self.felt = None
        self.felt_out = None
        self.keyring = None
        self.port = None
        self.step = "starting"
        self.shot = 0

    # ---- processes

    def start_server(self, port):
        self.server, self.server_out = start(
            ["node", self.options.server_main, "--port", str(port), "--db", self.database,
             "--bots", "3"], os.environ.copy(), "server")
        line = self.wait_for(lambda: self._listening(), 30, "the server listening")
        return int(line)

    def _listening(self):
        for line in self.server_out.snapshot():
            match = re.search(r"listening on 127\.0\.0\.1:(\d+)", line)
            if match:
                return match.group(1)
        if self.server.poll() is not None:
            raise Failure("the server ended: " + "\n".join(self.server_out.snapshot()[-20:]))
        return None

    def stop_server(self):
        self.server.send_signal(signal.SIGTERM)
        try:
            self.server.wait(10)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()

    def client_environment(self):
        env = os.environ.copy()
        for key, folder in (("HOME", ""), ("XDG_CONFIG_HOME", "config"), ("XDG_STATE_HOME", "state"),
                            ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"),
                            ("XDG_RUNTIME_DIR", "run")):
            path = os.path.join(self.home, folder)
            os.makedirs(path, mode=0o700, exist_ok=True)
            env[key] = path
        env["QT_QPA_PLATFORM"] = "xcb"
        # Under LeakSanitizer the excuses for Qt Quick's image caches only match with full
        # stacks through Qt's own frames; other builds ignore both variables.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":fast_unwind_on_malloc=0"
        if self.options.lsan_suppressions:
            env["LSAN_OPTIONS"] = "suppressions=%s:print_suppressions=0" % self.options.lsan_suppressions
        return env

    def start_keyring(self, env):
        # The remembered sign-in lives in the desktop's keyring: an unlocked one in the
        # session's own HOME, as a signed-in desktop has, so that the client signs in again
        # by itself after the connection comes back.
        self.keyring = subprocess.Popen(
            ["gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"],
            env=env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.keyring.stdin.write(b"session")
        self.keyring.stdin.close()

    def start_client(self):
        env = self.client_environment()
        self.start_keyring(env)
        self.felt, self.felt_out = start(
            [self.options.felt, "--server", "ws://127.0.0.1:%d" % self.port], env, "felt")

    def stop(self):
        for process in (self.felt, self.server, self.keyring):
            if process is not None and process.poll() is None:
                process.kill()
                process.wait()
        shutil.rmtree(self.home, ignore_errors=True)

    # ---- waiting

    def wait_for(self, probe, seconds, what):
        """Polls @p probe until it returns something true; fails after @p seconds."""
        limit = min(time.monotonic() + seconds, self.deadline)
        while True:
            if self.felt is not None and self.felt.poll() is not None:
                raise Failure("the client ended (status %d) while waiting for %s"
                              % (self.felt.returncode, what))
            found = probe()
            if found:
                return found
            if time.monotonic() > limit:
                raise Failure("no %s within %d s" % (what, seconds))
            time.sleep(0.2)

    def wait_for_log(self, text, seconds, after=0):
        """Waits for a client log line containing @p text among those after the first
        @p after lines; returns the number of lines seen by then."""
        def probe():
            lines = self.felt_out.snapshot()
            for i in range(after, len(lines)):
                if text in lines[i]:
                    return i + 1
            return None
        return self.wait_for(probe, seconds, "log line %r" % text)

    # ---- the accessibility tree

    def application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.felt.pid:
                    return app
            except Exception:  # an application leaving the bus meanwhile
                continue
        return None

    def showing(self):
        """Every node of the client's tree that is on screen, as (role, name, node)."""
        app = self.application()
        if app is None:
            return []
        found = []

        def walk(node, depth):
            if node is None or depth > 64:
                return
            try:
                if not node.getState().contains(pyatspi.STATE_SHOWING):
                    return
                found.append((node.getRoleName(), node.name or "", node))
                for i in range(node.childCount):
                    walk(node.getChildAtIndex(i), depth + 1)
            except Exception:  # an item that went away while it was read
                return

        walk(app, 0)
        return found

    def find(self, role, name):
        """The first showing node of @p role whose name is @p name (a text) or matches it
        (a compiled pattern)."""
        for node_role, node_name, node in self.showing():
            if node_role != role:
                continue
            if (name.fullmatch(node_name) if isinstance(name, re.Pattern) else node_name == name):
                return node
        return None

    def wait_for_node(self, role, name, seconds=20):
        label = name.pattern if isinstance(name, re.Pattern) else name
        return self.wait_for(lambda: self.find(role, name), seconds, "%s %r" % (role, label))

    def press(self, name, seconds=20):
        """Presses the push button called @p name through its action interface, once it shows
        and no loading overlay covers it (a player's press would not reach it then)."""
        label = name.pattern if isinstance(name, re.Pattern) else name

        def pressable():
            shown = self.showing()
            if any(role == "progress bar" and node_name == "Loading slider"
                   for role, node_name, _ in shown):
                return None
            for role, node_name, node in shown:
                if role == "push button" and (name.fullmatch(node_name) if isinstance(name, re.Pattern)
                                              else node_name == name):
                    return node
            return None

        node = self.wait_for(pressable, seconds, "push button %r, uncovered" % label)
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            raise Failure("push button %r has no press action (%s)" % (node.name, names))
        action.doAction(names.index("Press"))
        self.screenshot(label)

    def screenshot(self, what):
        if not self.options.shots:
            return
        self.shot += 1
        name = "%02d_%s.png" % (self.shot, re.sub(r"[^A-Za-z0-9]+", "_", what).strip("_"))
        subprocess.run(["import", "-window", "root", os.path.join(self.options.shots, name)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)

    # ---- the session

    def run(self):
        self.step = "starting the server"
        self.port = self.start_server(0)
        self.step = "starting the client"
        self.start_client()
        self.wait_for(self.application, CONNECT_SECONDS, "client on the accessibility bus")

        self.step = "guest sign-in"
        self.press("Play as Guest", CONNECT_SECONDS)
        self.wait_for_log("Verify success yes", 20)

        self.step = "daily claim"
        balance = re.compile(r"Chips \$[\d,]+")
        before = self.wait_for_node("label", balance).name

        def counted_up():
            shown = self.find("label", balance)
            return shown is not None and shown.name != before

        self.press("CLAIM")
        seen = self.wait_for_log("Animation finished", 20)
        self.wait_for(counted_up, 10, "the balance counted up after the coin flight")

        self.step = "a hand at a table"
        # The menu's play card seats the player at a stake at once.
        self.press("10M")
        self.wait_for_log("[SEND] - Event: PlayerJoin", 30, seen)
        # The player's turn: the raise panel opens and confirms the smallest raise.
        self.press("Raise", 60)
        self.wait_for_node("slider", "Raise panel slider")
        self.screenshot("raise panel")
        self.press("Confirm")
        seen = self.wait_for_log("[SEND] - Event: RAISE", 10, seen)

        self.step = "a lost connection"
        self.stop_server()
        seen = self.wait_for_log("Socket disconnected", 20, seen)
        self.wait_for_node("alert", "No Internet Connection")
        self.screenshot("no connection")

        self.step = "the connection restored"
        self.start_server(self.port)
        seen = self.wait_for_log("Connected to server", 40, seen)
        self.wait_for_log("Verify success yes", 20, seen)
        self.wait_for(lambda: not self.find("alert", "No Internet Connection"), 20,
                      "the no-connection notice gone")
        self.screenshot("reconnected")

        self.step = "sign-out"
        # The seat was given up while the player was away (the server keeps none): the
        # client says so and goes back to the menu it came from.
        self.wait_for(lambda: not self.find("push button", "Leave Table"), 30, "the table left")
        if self.find("dialog", "Lobby"):
            self.press("Back")
        self.press("Settings", 30)
        self.press("Sign Out")
        self.wait_for_node("push button", "Play as Guest", 20)
        self.screenshot("signed out")

        self.step = "closing the client"
        self.felt.send_signal(signal.SIGTERM)
        try:
            status = self.felt.wait(30)
        except subprocess.TimeoutExpired:
            raise Failure("the client did not end within 30 s of SIGTERM")
        self.felt_out.thread.join(5)
        if status != 0:
            raise Failure("the client ended with status %d" % status)

    def report_log_problems(self):
        problems = [line for line in self.felt_out.snapshot() if qml_problem(line)]
        for line in problems:
            print("QML problem in the client's log: " + line, file=sys.stderr)
        return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--felt", required=True)
    parser.add_argument("--server-main", required=True)
    parser.add_argument("--lsan-suppressions")
    parser.add_argument("--log", help="write the client's and the server's output to FILE and FILE.server")
    parser.add_argument("--shots", help="save a screenshot of the display at each step here")
    options = parser.parse_args()
    if shutil.which("gnome-keyring-daemon") is None:
        print("SKIPPED: the session needs gnome-keyring-daemon (gnome-keyring)")
        return 77
    if options.shots:
        os.makedirs(options.shots, exist_ok=True)

    session = Session(options)
    failed = None
    started = time.monotonic()
    try:
        session.run()
    except Failure as failure:
        failed = "%s: %s" % (session.step, failure)
    finally:
        if failed and session.felt_out is not None:
            tree = "\n".join("  %s\t%s" % (role, name) for role, name, _ in session.showing())
            print("On screen:\n" + tree, file=sys.stderr)
            print("The client's last lines:\n" + "\n".join(session.felt_out.snapshot()[-60:]),
                  file=sys.stderr)
        session.stop()
    if options.log:
        for output, path in ((session.felt_out, options.log), (session.server_out, options.log + ".server")):
            if output is not None:
                with open(path, "w", encoding="utf-8") as file:
                    file.write("\n".join(output.snapshot()) + "\n")
    problems = session.report_log_problems() if session.felt_out is not None else []
    print("session: %.0f s, %d client log lines" % (
        time.monotonic() - started, len(session.felt_out.snapshot()) if session.felt_out else 0))
    if failed:
        print("FAILED at " + failed, file=sys.stderr)
        return 1
    if problems:
        print("FAILED: %d QML warning or error line(s) in the client's log" % len(problems),
              file=sys.stderr)
        return 1
    print("the whole session played with no QML warning")
    return 0


if __name__ == "__main__":
    sys.exit(main())

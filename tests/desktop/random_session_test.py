#!/usr/bin/python3
"""A random session of the real program on a private X display: keys, clicks, wheel turns,
typing and popup menus over every window (the main window, the help, the reference, the
collection, the self-check, the parameter search) and the dialogs that open from them, which
are cancelled. After every action the program must still run and answer the window manager's
ping within a few seconds; at the end it closes as a user closes it. The program runs with a
home and a working folder of its own, so that nothing of the user's is touched.

The resident memory (VmRSS) is read once the session has warmed up and again at its end; with
--memory-bound MIB the growth between the two must stay below it.

Usage: random_session_test.py TARVOSK_BINARY TPZ_TXT ANSWERS_TXT [--seconds N] [--warm-up N]
       [--memory-bound MIB] [--seed N]
TARVOSK_SESSION_SEED chooses another session; a failure prints the seed and the last actions.
"""
import argparse
import collections
import ctypes
import ctypes.util
import os
import random
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import WINDOW_TITLE, XServer, wait_until  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
# The windows the session works in, by title; any other window of the program is a dialog.
FURTHER_WINDOWS = ("Справка", "Справочник", "Подборка противоречий", "Самопроверка", "Найти показатель")
# The keys of the main window that open them.
OPENING_KEYS = ("F1", "F2", "ctrl+k", "ctrl+t", "ctrl+f")
# Keys for any window. Tab, Return, space and Alt+F4 only in the further windows: in the main
# window they could reach "Выход", which ends the program as it should.
KEYS = ("Up", "Down", "Left", "Right", "Home", "End", "Prior", "Next", "shift+Down", "shift+End",
        "ctrl+a", "ctrl+c", "ctrl+x", "ctrl+v", "shift+Insert", "ctrl+z", "BackSpace", "Delete",
        "Menu", "shift+F10", "Escape", "ctrl+s", "ctrl+p", "Insert", "ctrl+d") + OPENING_KEYS
FURTHER_KEYS = ("Tab", "shift+Tab", "Return", "space", "alt+F4")
WORDS = ("вес", "длина", "скорость", "прочность", "площадь", "объем", "temperature", "12", "Задача",
         "энергия движущегося объекта", "x", "ёж", "  ", "\u2014")
# "Выход" in the main window's client area, with a margin: clicks keep off it.
EXIT_BUTTON = (565, 398, 630, 432)
PING_BOUND = 5.0  # seconds: an answer later than this is a frozen program


class ScreenIterator(ctypes.Structure):
    _fields_ = [("data", ctypes.POINTER(ctypes.c_uint32)), ("rem", ctypes.c_int), ("index", ctypes.c_int)]


class Pinger:
    """Sends the window manager's _NET_WM_PING to a window and waits for the answer, which Qt
    gives from its event loop: no answer means the program's input is frozen."""

    def __init__(self, display):
        xcb = self.xcb = ctypes.CDLL(ctypes.util.find_library("xcb"))
        self.libc = ctypes.CDLL(ctypes.util.find_library("c"))
        xcb.xcb_connect.restype = ctypes.c_void_p
        xcb.xcb_connect.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
        xcb.xcb_get_setup.restype = ctypes.c_void_p
        xcb.xcb_get_setup.argtypes = [ctypes.c_void_p]
        xcb.xcb_setup_roots_iterator.restype = ScreenIterator
        xcb.xcb_setup_roots_iterator.argtypes = [ctypes.c_void_p]
        xcb.xcb_intern_atom.restype = ctypes.c_uint
        xcb.xcb_intern_atom.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint16, ctypes.c_char_p]
        xcb.xcb_intern_atom_reply.restype = ctypes.POINTER(ctypes.c_uint32)
        xcb.xcb_intern_atom_reply.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_void_p]
        xcb.xcb_change_window_attributes.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_uint32,
                                                     ctypes.POINTER(ctypes.c_uint32)]
        xcb.xcb_send_event.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint32, ctypes.c_uint32,
                                       ctypes.c_char_p]
        xcb.xcb_flush.argtypes = [ctypes.c_void_p]
        xcb.xcb_poll_for_event.restype = ctypes.c_void_p
        xcb.xcb_poll_for_event.argtypes = [ctypes.c_void_p]
        xcb.xcb_get_file_descriptor.argtypes = [ctypes.c_void_p]
        xcb.xcb_connection_has_error.argtypes = [ctypes.c_void_p]
        self.libc.free.argtypes = [ctypes.c_void_p]
        self.connection = xcb.xcb_connect(display.encode(), None)
        if not self.connection or xcb.xcb_connection_has_error(self.connection):
            raise RuntimeError("no connection to %s" % display)
        self.root = xcb.xcb_setup_roots_iterator(xcb.xcb_get_setup(self.connection)).data[0]
        self.protocols = self._atom(b"WM_PROTOCOLS")
        self.ping_atom = self._atom(b"_NET_WM_PING")
        # Qt sends its answer to the root window, to the clients that select its structure's changes.
        mask = (ctypes.c_uint32 * 1)(0x20000)  # XCB_EVENT_MASK_STRUCTURE_NOTIFY
        xcb.xcb_change_window_attributes(self.connection, self.root, 2048, mask)  # XCB_CW_EVENT_MASK
        xcb.xcb_flush(self.connection)
        self.serial = 0

    def _atom(self, name):
        reply = self.xcb.xcb_intern_atom_reply(
            self.connection, self.xcb.xcb_intern_atom(self.connection, 0, len(name), name), None)
        atom = reply[2]
        self.libc.free(reply)
        return atom

    def ping(self, window, bound):
        """Seconds until the window's program answered, or None when it did not within bound."""
        self.serial += 1
        event = struct.pack("=BBHII5I", 33, 32, 0, window, self.protocols, self.ping_atom, self.serial,
                            window, 0, 0)
        started = time.monotonic()
        self.xcb.xcb_send_event(self.connection, 0, window, 0, event)
        self.xcb.xcb_flush(self.connection)
        descriptor = self.xcb.xcb_get_file_descriptor(self.connection)
        while True:
            while True:
                pointer = self.xcb.xcb_poll_for_event(self.connection)
                if not pointer:
                    break
                raw = ctypes.string_at(pointer, 32)
                self.libc.free(pointer)
                if raw[0] & 0x7F == 33:
                    _, _, _, _, _, protocol, serial, pinged, _, _ = struct.unpack("=BBHII5I", raw)
                    if protocol == self.ping_atom and serial == self.serial and pinged == window:
                        return time.monotonic() - started
            left = bound - (time.monotonic() - started)
            if left <= 0:
                return None
            select.select([descriptor], [], [], left)


def memory(pid):
    """VmRSS and VmHWM of the process, in KiB."""
    values = {}
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            key, _, rest = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                values[key] = int(rest.split()[0])
    return values["VmRSS"], values["VmHWM"]


class Session:
    def __init__(self, binary, training_file, answers_file, seed):
        self.rng = random.Random(seed)
        self.seed = seed
        self.trail = collections.deque(maxlen=40)
        self.actions = 0
        self.slowest_answer = 0.0
        self.counts = collections.Counter()
        self.escapes = collections.Counter()  # by dialog window
        self.x = XServer(window_manager=True)
        self.home = tempfile.TemporaryDirectory(prefix="tarvosk-session-home-")
        self.folder = os.path.join(self.home.name, "work")
        os.makedirs(self.folder)
        shutil.copy(training_file, os.path.join(self.folder, "tpz.txt"))
        shutil.copy(answers_file, os.path.join(self.folder, "tpz-otvety.txt"))
        places = {name: os.path.join(self.home.name, path) for name, path in (
            ("HOME", ""), ("XDG_CONFIG_HOME", ".config"), ("XDG_DATA_HOME", ".local/share"),
            ("XDG_STATE_HOME", ".local/state"), ("XDG_CACHE_HOME", ".cache"))}
        for path in places.values():
            os.makedirs(path, exist_ok=True)
        self.log = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen([binary], cwd=self.folder, env=self.x.env(**places),
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.main = int(wait_until(lambda: self._running() and self.run(
            "xdotool", "search", "--onlyvisible", "--name", "Разрешение").split()[0], what="the main window"))
        self.pinger = Pinger(self.x.display)
        self.owner = None

    def _running(self):
        if self.process.poll() is not None:
            raise AssertionError("the program ended (status %s): %s" % (self.process.returncode, self.output()))
        return True

    def output(self):
        self.log.seek(0)
        return self.log.read()

    def run(self, *command, check=False):
        """A tool's output; a tool that fails or hangs gives nothing (a window may vanish meanwhile)."""
        try:
            done = subprocess.run(command, env=self.x.env(), capture_output=True, text=True, timeout=10)
        except subprocess.TimeoutExpired:
            return ""
        if check and done.returncode != 0:
            raise AssertionError("%s failed: %s" % (" ".join(command), done.stderr))
        return done.stdout

    def windows(self):
        """The program's windows that the window manager manages: (id, title), oldest first."""
        listed = self.run("xprop", "-root", "-notype", "_NET_CLIENT_LIST")
        ids = [int(part.strip().rstrip(","), 16) for part in listed.partition("#")[2].split(",") if part.strip()]
        found = []
        for window in ids:
            info = self.run("xprop", "-id", str(window), "-notype", "_NET_WM_PID", "_NET_WM_NAME")
            if "_NET_WM_PID = %d" % self.process.pid not in info:
                continue
            name = ""
            for line in info.splitlines():
                if line.startswith("_NET_WM_NAME"):
                    name = line.partition("=")[2].strip().strip('"')
            found.append((window, name))
        return found

    def activate(self, window):
        self.run("xdotool", "windowactivate", "--sync", str(window))

    def key(self, *keys):
        self.run("xdotool", "key", "--clearmodifiers", *keys)

    def click_somewhere(self, window, name, button, repeat=1):
        geometry = self.run("xdotool", "getwindowgeometry", "--shell", str(window))
        size = dict(line.split("=") for line in geometry.split() if "=" in line)
        width, height = int(size.get("WIDTH", 0)), int(size.get("HEIGHT", 0))
        if width < 2 or height < 2:
            return "nothing to click"
        for _ in range(20):
            left, top = self.rng.randrange(width), self.rng.randrange(height)
            if name != WINDOW_TITLE:
                break
            x0, y0, x1, y1 = EXIT_BUTTON
            if not (x0 <= left <= x1 and y0 <= top <= y1):
                break
        else:
            return "no point to click"
        self.run("xdotool", "mousemove", "--window", str(window), str(left), str(top), "click", "--repeat",
                 str(repeat), str(button))
        return "button %d x%d at %d,%d" % (button, repeat, left, top)

    def menu(self, window, name):
        """The right button, then an item of the menu that opened, or Escape."""
        before = self.popups()
        clicked = self.click_somewhere(window, name, 3)
        time.sleep(0.15)
        opened = self.popups() - before
        if not opened:
            return clicked + ", no menu"
        if self.rng.random() < 0.3:
            self.key("Escape")
            return clicked + ", menu closed"
        downs = self.rng.randrange(1, 12)
        self.key(*(["Down"] * downs), "Return")
        return clicked + ", item %d" % downs

    def popups(self):
        return set(self.run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid), "").split())

    def silent_owner(self):
        """Takes the clipboard with an owner that never answers, or ends the one that holds it."""
        if self.owner:
            self.owner.terminate()
            self.owner.wait(timeout=10)
            self.owner = None
            return "the silent clipboard owner ended"
        self.owner = subprocess.Popen([sys.executable, os.path.join(HERE, "silent_clipboard_owner.py")],
                                      env=self.x.env(), stdout=subprocess.PIPE, text=True)
        self.owner.stdout.readline()
        return "a silent clipboard owner took the clipboard"

    def act(self):
        """One random action; returns what it did."""
        windows = self.windows()
        dialogs = [(w, name) for w, name in windows if name != WINDOW_TITLE and name not in FURTHER_WINDOWS]
        if dialogs:
            # A dialog opened by a key or a menu: cancelled, the file dialogs above all; one that
            # Escape does not close gets its close box.
            window, name = dialogs[-1]
            self.counts["dialog " + name] += 1
            self.escapes[window] += 1
            self.activate(window)
            key = "Escape" if self.escapes[window] <= 3 else "alt+F4"
            self.key(key)
            return "%s in the dialog %r" % (key, name)
        choice = self.rng.random()
        if choice < 0.07:
            self.activate(self.main)
            key = self.rng.choice(OPENING_KEYS)
            self.key(key)
            return "%s in the main window" % key
        if choice < 0.15:
            window, name = self.rng.choice(windows)
            self.activate(window)
            return "activated %r" % name
        if choice < 0.16:
            return self.silent_owner()
        active = int(self.run("xdotool", "getactivewindow").strip() or self.main)
        name = dict(windows).get(active)
        if name is None:
            active, name = self.main, WINDOW_TITLE
            self.activate(active)
        self.counts["window " + name] += 1
        where = "main window" if name == WINDOW_TITLE else name
        choice = self.rng.random()
        if choice < 0.35:
            keys = KEYS + (FURTHER_KEYS if name != WINDOW_TITLE else ())
            key = self.rng.choice(keys)
            self.key(key)
            return "%s in %s" % (key, where)
        if choice < 0.62:
            return "%s in %s" % (self.click_somewhere(active, name, 1), where)
        if choice < 0.67:
            return "%s in %s" % (self.click_somewhere(active, name, 1, repeat=2), where)
        if choice < 0.82:
            return "menu: %s in %s" % (self.menu(active, name), where)
        if choice < 0.90:
            word = self.rng.choice(WORDS)
            self.run("xdotool", "type", "--delay", "15", word)
            return "typed %r in %s" % (word, where)
        if choice < 0.97:
            button = self.rng.choice((4, 5))
            return "%s in %s" % (self.click_somewhere(active, name, button, repeat=self.rng.randrange(1, 6)), where)
        return "%s in %s" % (self.click_somewhere(active, name, 2), where)

    def check(self):
        """The program runs and answers the ping of its main window."""
        self._running()
        answer = self.pinger.ping(self.main, PING_BOUND)
        if answer is None:
            raise AssertionError("the program did not answer within %.0f s" % PING_BOUND)
        self.slowest_answer = max(self.slowest_answer, answer)

    def close(self):
        """Ends the session as a user does: the dialogs cancelled, the further windows and then
        the main window closed by their close boxes. Returns the program's exit status."""
        if self.owner:
            self.silent_owner()
        for _ in range(20):
            windows = self.windows()
            others = [(w, name) for w, name in windows if w != self.main]
            if not others:
                break
            window, name = others[-1]
            self.activate(window)
            self.key("Escape" if name not in FURTHER_WINDOWS else "alt+F4")
            time.sleep(0.3)
        self.activate(self.main)
        self.key("alt+F4")
        return self.process.wait(timeout=30)

    def stop(self):
        if self.owner:
            self.owner.kill()
            self.owner.wait()
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.x.stop()
        self.log.close()
        self.home.cleanup()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("training_file")
    parser.add_argument("answers_file")
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--warm-up", type=float, default=15)
    parser.add_argument("--memory-bound", type=float, default=None)
    parser.add_argument("--seed", type=int, default=int(os.environ.get("TARVOSK_SESSION_SEED") or 20061977))
    arguments = parser.parse_args()
    session = Session(os.path.realpath(arguments.binary), arguments.training_file, arguments.answers_file,
                      arguments.seed)
    try:
        started = time.monotonic()
        start_memory = None
        samples = []  # VmRSS in MiB each minute after the warm-up, to see a trend
        while time.monotonic() - started < arguments.seconds:
            if start_memory is None and time.monotonic() - started >= arguments.warm_up:
                start_memory = memory(session.process.pid)
                start_actions = session.actions
                memory_started = time.monotonic()
            if start_memory and time.monotonic() - memory_started >= 60 * len(samples):
                samples.append(memory(session.process.pid)[0] / 1024)
            what = session.act()
            session.actions += 1
            session.trail.append(what)
            session.check()
        end_memory = memory(session.process.pid)
        took = time.monotonic() - started
        status = session.close()
        windows = sorted("the main window" if key == "window " + WINDOW_TITLE else key[len("window "):]
                         for key in session.counts if key.startswith("window "))
        dialogs = sorted(key[len("dialog "):] for key in session.counts if key.startswith("dialog "))
        print("seed %d: %d actions in %.0f s; windows worked in: %s; dialogs cancelled: %s"
              % (arguments.seed, session.actions, took, ", ".join(windows), ", ".join(dialogs) or "none"))
        print("slowest answer to the ping: %.2f s" % session.slowest_answer)
        if start_memory:
            growth = (end_memory[0] - start_memory[0]) / 1024
            print("VmRSS after %.0f s of warm-up: %.1f MiB; at the end, %d actions and %.0f s later: %.1f MiB; "
                  "growth %.2f MiB; peak (VmHWM) %.1f MiB"
                  % (arguments.warm_up, start_memory[0] / 1024, session.actions - start_actions,
                     time.monotonic() - memory_started, end_memory[0] / 1024, growth, end_memory[1] / 1024))
            print("VmRSS each minute after the warm-up (MiB): %s" % " ".join("%.1f" % mib for mib in samples))
            if arguments.memory_bound is not None:
                assert growth < arguments.memory_bound, "the resident memory grew by %.2f MiB" % growth
        assert status == 0, "the program ended with status %d: %s" % (status, session.output())
        for window in FURTHER_WINDOWS if arguments.seconds >= 300 else ():
            assert "window " + window in session.counts, "the session never worked in %s" % window
    except BaseException:
        print("seed %d, after %d actions; the last ones:\n  %s" % (arguments.seed, session.actions,
                                                                   "\n  ".join(session.trail)))
        print("the program's output:\n%s" % session.output())
        raise
    finally:
        session.stop()


main()
